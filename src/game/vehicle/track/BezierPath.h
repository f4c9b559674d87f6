#pragma once

#include <array>
#include <vector>

#include "engine/math/Vector.h"

namespace Durvane {

/// Cubic Bézier segments through knots. Parameter i lies on knot i; beyond the ends it wraps on a closed path and stops
/// on an open one.
class BezierPath {
public:
    /// Takes at least two knots.
    BezierPath(const std::vector<Vec3>& knots, bool closed);

    int SegmentCount() const { return static_cast<int>(segments.size()); }
    float MaxParam() const { return static_cast<float>(segments.size()); }
    /// The segment that a whole parameter starts.
    int SegmentIndex(int param) const;

    Vec3 Point(float param) const;
    Vec3 Tangent(float param) const;
    float ApproximateLength() const;
    /// 0..MaxParam, to within `tolerance`.
    float ClosestParam(Vec3 position, float tolerance) const;

private:
    float Normalized(float param) const;

    std::vector<std::array<Vec3, 4>> segments;
    bool closed;
};

}  // namespace Durvane
