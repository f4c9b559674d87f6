/*
 * Keeps cubic keys sorted by x and blends between them. Every insertion goes through the AddKey
 * that takes a Key, whose binary search finds the place and replaces a key at the same x; Evaluate
 * and Slope need this, as both divide by the distance between neighbours. The point constructors
 * and the (x, y) AddKey then fit tangents, while FromKeys leaves them as given.
 */
#include "engine/math/Curve.h"

#include <algorithm>

namespace {

float Slope(const Curve::Key& from, const Curve::Key& to) {
    return (to.y - from.y) / (to.x - from.x);
}

/// The weighted harmonic mean of the two slopes (Fritsch and Butland), which keeps each span monotonic.
float InnerTangent(const Curve::Key& before, const Curve::Key& key, const Curve::Key& after) {
    const float arriving = Slope(before, key);
    const float leaving = Slope(key, after);
    // Slopes of opposite sign, or a flat one, mean a peak, dip or plateau, where only a level
    // tangent avoids overshoot. This also keeps zero out of the divisor below.
    if (arriving * leaving <= 0.f) return 0.f;
    // Runs from 1/3 to 2/3, with more weight on the arriving slope when the next span is the
    // longer. Through (0, 0), (1, 1) and (2, 4) the slopes are 1 and 3, the weight 0.5 and the
    // tangent 3 / 2 = 1.5.
    const float weight = (1.f + (after.x - key.x) / (after.x - before.x)) / 3.f;
    return arriving * leaving / (weight * leaving + (1.f - weight) * arriving);
}

}  // namespace

Curve::Curve(std::initializer_list<Vec2> points) : Curve(std::span(points.begin(), points.size())) {}

Curve::Curve(std::span<const Vec2> points) {
    for (const Vec2& point : points) AddKey(point.x, point.y);
}

Curve Curve::FromKeys(std::vector<Key> keys) {
    Curve curve;
    for (const Key& key : keys) curve.AddKey(key);
    return curve;
}

Curve Curve::Constant(float y) {
    return Linear(0.f, y, 1.f, y);
}

Curve Curve::Linear(float fromX, float fromY, float toX, float toY) {
    return {{fromX, fromY}, {toX, toY}};
}

Curve Curve::EaseInOut(float fromX, float fromY, float toX, float toY) {
    // The tangents stay 0, so Evaluate reduces to a plain SmoothStep.
    return FromKeys({{fromX, fromY}, {toX, toY}});
}

float Curve::Evaluate(float x) const {
    if (keys.empty()) return 0.f;
    if (x >= keys.back().x) return keys.back().y;
    // Negated so that NaN returns here too; the search below would give the end iterator for it.
    if (!(x > keys.front().x)) return keys.front().y;

    const auto next = std::ranges::upper_bound(keys, x, {}, &Key::x);
    const Key& to = *next;
    const Key& from = *(next - 1);
    const float span = to.x - from.x;
    const float t = (x - from.x) / span;
    const float rest = 1.f - t;
    // SmoothStep is the cubic with level ends, and the second term adds the tangents. That term is
    // 0 at t = 0 and t = 1, so the curve meets its keys exactly.
    return math::SmoothStep(from.y, to.y, t) + span * t * rest * (rest * from.outTangent - t * to.inTangent);
}

std::size_t Curve::AddKey(float x, float y) {
    const std::size_t index = AddKey(Key{x, y});
    const std::size_t last = std::min(index + 1, keys.size() - 1);
    // The neighbours' tangents depend on this key as well.
    for (std::size_t i = index > 0 ? index - 1 : 0; i <= last; ++i) SmoothTangents(i);
    return index;
}

std::size_t Curve::AddKey(const Key& key) {
    auto place = std::ranges::lower_bound(keys, key.x, {}, &Key::x);
    if (place != keys.end() && place->x == key.x) {
        *place = key;
    } else {
        place = keys.insert(place, key);
    }
    return static_cast<std::size_t>(place - keys.begin());
}

std::size_t Curve::MoveKey(std::size_t index, const Key& key) {
    const Key moved = key;  // `key` may be the very one removed
    // An index out of range removes nothing, and the key is then simply added.
    RemoveKey(index);
    return AddKey(moved);
}

void Curve::RemoveKey(std::size_t index) {
    if (index < keys.size()) keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(index));
}

void Curve::SmoothTangents(std::size_t index) {
    if (index >= keys.size() || keys.size() < 2) return;
    Key& key = keys[index];
    if (index == 0) {
        key.inTangent = Slope(key, keys[1]);
    } else if (index + 1 == keys.size()) {
        key.inTangent = Slope(keys[index - 1], key);
    } else {
        key.inTangent = InnerTangent(keys[index - 1], key, keys[index + 1]);
    }
    key.outTangent = key.inTangent;
}

void Curve::SmoothTangents() {
    for (std::size_t i = 0; i < keys.size(); ++i) SmoothTangents(i);
}

Curve Curve::Scaled(float xFactor, float yFactor) const {
    Curve scaled = *this;
    const float slopeFactor = yFactor / xFactor;
    for (Key& key : scaled.keys) {
        // A slope is y over x: factors of 2 for x and 6 for y turn a slope of 1 into 3.
        key = {key.x * xFactor, key.y * yFactor, key.inTangent * slopeFactor, key.outTangent * slopeFactor};
    }
    return scaled;
}
