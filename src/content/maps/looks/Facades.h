#pragma once

#include "engine/render/Image.h"

namespace maps {

/// The strips of the facade texture, from the top. Each is one storey high, `kFacadeBays` wide, and tiles sideways.
enum class Facade { Windows, Balconies, Arches, Shops, Offices, MudBrick, Cladding, LoadingDoors, Count };
inline constexpr int kFacadeBays = 8;
/// Bare plaster.
inline constexpr Vec2 kBlankFacadeUv{0.015f, 0.93f};
/// The tower glass tiles both ways, and is this many windows and floors.
inline constexpr int kTowerCells = 16;

/// With `lightsOnly`, just what glows at dusk, on black.
Image PaintFacades(bool lightsOnly);
Image PaintTowerGlass(bool lightsOnly);

}  // namespace maps
