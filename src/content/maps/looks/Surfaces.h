#pragma once

#include <vector>

#include "engine/render/Material.h"

namespace maps {

struct MapPlan;

/// The material slots that all of a map's scenery shares. Most are pale, and take their colour from the vertices.
enum class Surface {
    Plain,
    Facade,
    Tower,
    Sign,
    Leaves,
    Lamp,
    Lanes,
    Asphalt,
    Sidewalk,
    Grass,
    Sand,
    Paint,
    DriftedSand,
    Glow,
    Count
};

/// A painted line lies in the middle of a clear quad this many times as wide, which keeps its edges smooth from afar.
inline constexpr float kPaintQuadWidths = 4.f;

/// One for each `Surface`.
std::vector<MaterialPtr> MakeSurfaces(const MapPlan& plan);

}  // namespace maps
