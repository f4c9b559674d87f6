#pragma once

#include <cstdint>

#include "engine/math/Vector.h"

/// Where something sits along an axis. Start is the top, and the side that the language is read from.
enum class Align : uint8_t { Start, Center, End, Stretch };

/// Points of a rectangle, as they lie in English; Arabic swaps left and right.
namespace Anchor {

inline constexpr Vec2 TopLeft{0.f, 1.f};
inline constexpr Vec2 Top{0.5f, 1.f};
inline constexpr Vec2 TopRight{1.f, 1.f};
inline constexpr Vec2 Left{0.f, 0.5f};
inline constexpr Vec2 Center{0.5f, 0.5f};
inline constexpr Vec2 Right{1.f, 0.5f};
inline constexpr Vec2 BottomLeft{0.f, 0.f};
inline constexpr Vec2 Bottom{0.5f, 0.f};
inline constexpr Vec2 BottomRight{1.f, 0.f};

}  // namespace Anchor

/// Distances from the four sides: `24`, `{32, 16}` (sides, then top and bottom) or `{left, top, right, bottom}`.
struct Insets {
    constexpr Insets(float all = 0.f) : Insets(all, all) {}
    constexpr Insets(float sides, float topAndBottom) : Insets(sides, topAndBottom, sides, topAndBottom) {}
    constexpr Insets(float left, float top, float right, float bottom)
        : left(left), top(top), right(right), bottom(bottom) {}

    Vec2 Total() const { return {left + right, top + bottom}; }

    float left;
    float top;
    float right;
    float bottom;
};
