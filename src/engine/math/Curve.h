#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/math/Vector.h"

/// A smooth cubic through keys, constant beyond the first and the last. An empty curve reads 0.
class Curve {
public:
    struct Key {
        float x = 0.f;
        float y = 0.f;
        float inTangent = 0.f;   ///< the slope on arriving
        float outTangent = 0.f;  ///< the slope on leaving
    };

    Curve() = default;
    /// Through the (x, y) points, with automatic tangents.
    Curve(std::initializer_list<Vec2> points);
    explicit Curve(std::span<const Vec2> points);

    /// Keeps the tangents as given.
    static Curve FromKeys(std::vector<Key> keys);
    static Curve Constant(float y);
    static Curve Linear(float fromX, float fromY, float toX, float toY);
    static Curve EaseInOut(float fromX, float fromY, float toX, float toY);

    float Evaluate(float x) const;

    /// In order of x.
    std::span<const Key> Keys() const { return keys; }
    std::size_t KeyCount() const { return keys.size(); }
    bool IsEmpty() const { return keys.empty(); }

    /// Adds a key, or replaces the one at the same x, and smooths it and its neighbours. Returns its index.
    std::size_t AddKey(float x, float y);
    /// The same, but keeps the key's tangents and those of its neighbours.
    std::size_t AddKey(const Key& key);
    /// Replaces a key and returns its new index.
    std::size_t MoveKey(std::size_t index, const Key& key);
    void RemoveKey(std::size_t index);
    /// Gives a key its automatic tangents, with which the curve never overshoots the keys.
    void SmoothTangents(std::size_t index);
    void SmoothTangents();

    /// The same shape, stretched along each axis. `xFactor` must be positive.
    Curve Scaled(float xFactor, float yFactor) const;

private:
    std::vector<Key> keys;
};
