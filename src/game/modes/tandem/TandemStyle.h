#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Placement.h"

class Label;
class Object;

/// The look that the tandem drive's HUD and its run recorder share.
namespace TandemMode::style {

/// The HUD's: the zones that a chaser is in, its warnings and the flash of a collision.
inline constexpr Color kPerfectZone{0.f, 1.f, 0.f, 1.f};
inline constexpr Color kGoodZone{1.f, 0.92156863f, 0.015686275f, 1.f};
inline constexpr Color kOutOfZone{1.f, 0.f, 0.f, 1.f};
inline constexpr Color kWarning{1.f, 0.3f, 0.2f, 1.f};
inline constexpr Color kCollisionFlash{1.f, 0.f, 0.f, 0.4f};

/// The recorder's: its panels, buttons, fields and rows, and what went well or wrong.
inline constexpr Color kPanel{0.1f, 0.1f, 0.12f, 0.92f};
inline constexpr Color kButton{0.22f, 0.22f, 0.28f, 1.f};
inline constexpr Color kField{0.15f, 0.15f, 0.18f, 1.f};
inline constexpr Color kRow{0.18f, 0.18f, 0.22f, 1.f};
inline constexpr Color kDone{0.2f, 0.8f, 0.35f, 1.f};
inline constexpr Color kFailed{0.9f, 0.25f, 0.3f, 1.f};

/// A white, shadowed text of one size over the drive: `align` is its horizontal alignment.
Label& HudText(Object& parent, std::string text, std::string name, float font, Align align, Vec2 size);

}  // namespace TandemMode::style
