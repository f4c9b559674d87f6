#pragma once

#include <string>

#include "engine/ui/Ui.h"

/// The look of what lies over the road: smoked glass with a faint rim.
namespace hud {

inline constexpr float kEdge = 32.f;  ///< from the edge of the screen
inline constexpr float kMiniMapSize = 280.f;
inline constexpr Color kGlass = theme::kPanel.WithAlpha(0.55f);
inline constexpr Color kRim = theme::kWhite.WithAlpha(0.22f);

/// A round button with an icon.
Button& RoundButton(Object& parent, std::string icon, float size = theme::kTouchSize);

}  // namespace hud
