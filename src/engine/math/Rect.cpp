/*
 * Answers point and overlap queries from the edges of upright rectangles.
 */
#include "engine/math/Rect.h"

Vec2 Rect::Normalized(Vec2 point) const {
    return {math::InverseLerp(Left(), Right(), point.x), math::InverseLerp(Bottom(), Top(), point.y)};
}

Vec2 Rect::ClosestPoint(Vec2 point) const {
    return {math::Clamp(point.x, Left(), Right()), math::Clamp(point.y, Bottom(), Top())};
}

bool Rect::Contains(Vec2 point) const {
    return point.x >= Left() && point.x < Right() && point.y >= Bottom() && point.y < Top();
}

Rect Rect::Intersection(const Rect& other) const {
    const Vec2 min = glm::max(Min(), other.Min());
    // Raising the upper corner to at least `min` gives separate rectangles a size of 0, not a
    // negative one: 0..1 and 3..4 give 3..3.
    return FromMinMax(min, glm::max(min, glm::min(Max(), other.Max())));
}

Rect Rect::Union(const Rect& other) const {
    return FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}
