#pragma once

#include "engine/math/Color.h"

/// The one look of every screen. Lengths are in units of the 1920 x 1080 reference screen.
namespace theme {

inline constexpr Color kPanel = Color::Hex(0x14171C).WithAlpha(0.9f);
inline constexpr Color kBackdrop = Color::Hex(0x0C0E12);  ///< behind a screen that hides the world
inline constexpr Color kDialog = Color::Hex(0x181C22);
inline constexpr Color kCard = Color::Hex(0x222730);
inline constexpr Color kControl = Color::Hex(0x323946);  ///< buttons and tracks, also on a card
inline constexpr Color kWell = Color::Hex(0x0F1216);     ///< sunken: input fields and tab strips
inline constexpr Color kLine = Color::Hex(0xFFFFFF).WithAlpha(0.09f);
inline constexpr Color kScrim = Color::Hex(0x05070A).WithAlpha(0.74f);
inline constexpr Color kText = Color::Hex(0xF4F1EA);
inline constexpr Color kMuted = Color::Hex(0x9AA3AF);
inline constexpr Color kAccent = Color::Hex(0xFFB020);
inline constexpr Color kOnAccent = Color::Hex(0x1A1203);
inline constexpr Color kGood = Color::Hex(0x3DDC84);
inline constexpr Color kBad = Color::Hex(0xFF5449);
inline constexpr Color kWhite = Color::Hex(0xFFFFFF);
inline constexpr Color kClear = kWhite.WithAlpha(0.f);

inline constexpr float kTitleSize = 72.f;
inline constexpr float kHeadingSize = 48.f;
inline constexpr float kButtonTextSize = 40.f;
inline constexpr float kBodySize = 32.f;
inline constexpr float kSmallSize = 26.f;
inline constexpr float kIconSize = 44.f;

inline constexpr float kCorner = 12.f;
inline constexpr float kGap = 16.f;
inline constexpr float kPadding = 24.f;
inline constexpr float kMargin = 48.f;  ///< from the edge of the screen
inline constexpr float kTouchSize = 88.f;

/// The strip along the top of a screen that holds Back and the title.
inline constexpr float kHeaderHeight = 136.f;

}  // namespace theme
