#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/math/Bounds.h"

/// How far a perspective view sees past solid boxes, on a coarse grid over its picture, so that what lies wholly
/// behind them need not be drawn. A grid cell counts only where a single box covers all of it, and it holds the
/// farthest depth of that box's front within it, so that the map errs only towards drawing.
class OcclusionMap {
public:
    static constexpr int kColumns = 96;
    static constexpr int kRows = 54;

    OcclusionMap(const Mat4& viewProjection, Vec3 eye);

    /// A box that the view cannot see into: the frame in which it is the cube from -1 to 1. One that comes closer to
    /// the eye than a metre is passed over, lest the near plane cut the surfaces around it.
    void Add(const Mat4& box);
    /// True when every point of `bounds` lies behind what has been added.
    bool Hides(const Bounds& bounds) const;
    bool IsEmpty() const { return empty; }

private:
    struct Extent {
        Vec2 min{math::kInfinity};
        Vec2 max{-math::kInfinity};
        float nearest = math::kInfinity;  ///< the least depth of its corners
    };

    /// The picture's extent of these points, or none when one of them is too close to the eye.
    std::optional<Extent> Project(std::span<const Vec3> points) const;
    float& DepthAt(int column, int row) { return depths[static_cast<size_t>(row * kColumns + column)]; }
    float DepthAt(int column, int row) const { return depths[static_cast<size_t>(row * kColumns + column)]; }

    Mat4 viewProjection;
    Vec3 eye;
    /// At each corner of the grid's cells, the way from the eye to one metre of depth.
    std::vector<Vec3> rays;
    std::vector<float> depths;   ///< m beyond which each grid cell is hidden
    std::vector<float> entries;  ///< at each corner, how deep the box being added is entered
    bool empty = true;
};
