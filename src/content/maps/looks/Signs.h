#pragma once

#include <span>

#include "content/maps/MapPlan.h"
#include "engine/render/Image.h"

namespace maps {

/// The faces of the sign texture, each four times as wide as high. A map's plan gives the first three, and
/// data/maps/signs.json the rest.
enum class SignFace { Landmark, Ahead, Exit, Fuel, Tyres, Radar, FirstShop, Count = 16 };

/// A white speck between the faces.
inline constexpr Vec2 kBlankSignUv{0.5f, 0.5f};

Image PaintSigns(std::span<const MapPlan::Sign> signs);
Rect SignUv(SignFace face);

}  // namespace maps
