#pragma once

#include <cstdint>
#include <functional>
#include <iterator>
#include <utility>

#include "engine/math/Vector.h"

/// A small generator that gives the same numbers for the same seed on every machine. Not for secrets.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) : state(seed) {}

    /// The game's source, for the main thread. It is seeded by the system until someone calls Seed on it.
    static Random& Shared();

    /// Restarts the sequence, and drops any replacement.
    void Seed(std::uint64_t seed);
    /// Makes every draw derive from `source`, which returns values in 0..1; lets a test decide an outcome.
    void Replace(std::function<double()> source) { replacement = std::move(source); }

    /// From 0 up to, but not including, 1.
    float Value();
    float Range(float min, float max);
    /// `max` is left out, so Range(0, count) is an index. Gives `min` when the range is empty.
    int Range(int min, int max);
    bool Chance(float probability) { return Value() < probability; }
    /// -1 or +1.
    float Sign() { return Chance(0.5f) ? -1.f : 1.f; }

    Vec2 OnUnitCircle();
    Vec2 InsideUnitCircle();
    Vec3 OnUnitSphere();
    Vec3 InsideUnitSphere();
    Quat Rotation();

    /// One of the items, of which there must be some.
    template <class Items>
    decltype(auto) Pick(Items& items) {
        return items[Index(std::size(items))];
    }

    template <class Items>
    void Shuffle(Items& items) {
        for (std::size_t left = std::size(items); left > 1; --left) std::swap(items[left - 1], items[Index(left)]);
    }

private:
    double Next();
    std::size_t Index(std::size_t count) { return static_cast<std::size_t>(Next() * static_cast<double>(count)); }

    std::uint64_t state;
    std::function<double()> replacement;
};
