#pragma once

#include "engine/math/Color.h"
#include "engine/render/Mesh.h"

class JsonNode;

struct RimStyle {
    static RimStyle Read(const JsonNode& node);

    float size = 0.72f;  ///< its share of the wheel's radius
    int spokes = 5;
    float width = 0.16f;  ///< of a spoke, as a share of the rim's radius
    float taper = 0.8f;   ///< a spoke's width at the lip over that at the hub
    float fork = 0.f;     ///< degrees by which each spoke parts in two
    float twist = 0.f;    ///< degrees by which the spokes are swept round
    float dish = 0.02f;   ///< m by which the hub lies deeper than the lip
    float lip = 0.07f;    ///< its width, as a share of the rim's radius
    float hub = 0.26f;    ///< its radius, as a share of the rim's
    Color color = Color::Hex(0xD2D6DC);
    Color lipColor = Color::Hex(0xE2E5EA);
};

/// The meshes of a wheel that turns about x and faces +x. They carry their colours in their vertices.
namespace wheels {

struct Size {
    float radius;  ///< m
    float width;   ///< m
};

/// `rimSize` is the share of the radius that is left open.
MeshPtr Tyre(const Size& size, float rimSize, bool coarse = false);
MeshPtr Rim(const Size& size, const RimStyle& style, bool coarse = false);
MeshPtr Disc(const Size& size, float rimSize);
/// `bulk` makes it longer and thicker, as a sport calliper is.
MeshPtr Caliper(const Size& size, float rimSize, const Color& color, float bulk = 1.f);

}  // namespace wheels
