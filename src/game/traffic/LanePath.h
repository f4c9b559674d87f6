#pragma once

#include <vector>

#include "engine/math/Pose.h"

/// The middle of a lane: a closed loop, on which a place is given in metres from its first point.
class LanePath {
public:
    /// `speed` is that on the straights, in m/s. Throws without three points that make a loop of some length.
    LanePath(std::vector<Vec3> points, float speed);

    float Length() const { return distances.back(); }
    Vec3 PointAt(float distance) const;

    /// With the corners between the points rounded off.
    Pose PoseAt(float distance) const;

    /// Slow enough for the bend here, and to brake gently for those ahead. In m/s.
    float SpeedAt(float distance) const;

private:
    /// The point before `distance`, and how far it is from there to the next, 0 to 1.
    std::pair<size_t, float> Locate(float distance) const;

    /// The first point comes again at the end.
    std::vector<Vec3> points;
    std::vector<float> distances;
    std::vector<float> speeds;
};
