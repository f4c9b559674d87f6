#pragma once

#include "engine/math/Vector.h"

/// An upright rectangle. With y up, (x, y) is its lower left corner.
struct Rect {
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;

    static Rect FromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    static Rect FromCenter(Vec2 center, Vec2 size) { return FromMinMax(center - size / 2.f, center + size / 2.f); }

    float Left() const { return x; }
    float Right() const { return x + width; }
    float Bottom() const { return y; }
    float Top() const { return y + height; }
    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {Right(), Top()}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return PointAt({0.5f, 0.5f}); }
    bool IsEmpty() const { return width <= 0.f || height <= 0.f; }

    /// (0, 0) gives Min and (1, 1) gives Max.
    Vec2 PointAt(Vec2 normalized) const { return Min() + Size() * normalized; }
    /// The inverse of PointAt, clamped to 0..1.
    Vec2 Normalized(Vec2 point) const;
    Vec2 ClosestPoint(Vec2 point) const;

    /// The left and bottom edges are inside; the other two are not.
    bool Contains(Vec2 point) const;
    bool Overlaps(const Rect& other) const { return !Intersection(other).IsEmpty(); }
    /// Empty when the two do not meet.
    Rect Intersection(const Rect& other) const;
    Rect Union(const Rect& other) const;
    /// Grown on every side; a negative margin shrinks it.
    Rect Expanded(float margin) const { return FromMinMax(Min() - margin, Max() + margin); }
    Rect Moved(Vec2 offset) const { return {x + offset.x, y + offset.y, width, height}; }

    bool operator==(const Rect&) const = default;
};
