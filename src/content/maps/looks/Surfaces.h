#pragma once

#include <vector>

#include "engine/render/Material.h"

namespace maps {

struct MapPlan;

/// The material slots that all of a map's scenery shares. Most are pale, and take their colour from the vertices.
enum class Surface {
    Facade,
    Tower,
    Sign,
    Leaves,
    Lanes,
    Asphalt,
    Sidewalk,
    Grass,
    Sand,
    Paint,
    DriftedSand,
    Glow,
    Count,
    /// These two are blank spots of the facade and sign textures, which saves a draw call for each.
    Plain,
    Lamp
};

/// A painted line lies in the middle of a clear quad this many times as wide, which keeps its edges smooth from afar.
inline constexpr float kPaintQuadWidths = 4.f;

/// One for each `Surface`.
std::vector<MaterialPtr> MakeSurfaces(const MapPlan& plan);

}  // namespace maps
