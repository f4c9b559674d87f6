#pragma once

#include <span>
#include <vector>

#include "engine/math/Pose.h"

namespace maps {

/// Plans are drawn in x and z.
inline Vec2 OnGround(Vec3 point) {
    return {point.x, point.z};
}

inline Vec3 InWorld(Vec2 point, float height = 0.f) {
    return {point.x, height, point.y};
}

/// A place on a path.
struct Station {
    Vec3 position;
    Vec3 forward;
    float distance = 0.f;  ///< m from the start

    Vec3 Right() const { return {forward.z, 0.f, -forward.x}; }
    Vec3 Beside(float toTheRight, float height = 0.f) const {
        return position + Right() * toTheRight + Vec3(0.f, height, 0.f);
    }
    /// Facing along the path, or against it for a negative `direction`.
    Pose PoseBeside(float toTheRight, float direction = 1.f) const;
};

/// A level line of straights and circular bends.
class Path {
public:
    struct Corner {
        Vec2 point;
        float radius = 0.f;  ///< m; less is used where the neighbouring corners leave no room
    };

    /// A loop starts where its first corner's bend ends.
    Path(std::span<const Corner> corners, bool loop);

    bool IsLoop() const { return loop; }
    float Length() const { return stations.back().distance; }
    /// The ends of the straights, and enough points in each bend for it to look round.
    const std::vector<Station>& Stations() const { return stations; }

    /// A loop wraps around; an open path stops at its ends.
    Station At(float distance) const;
    Station NearestTo(Vec2 point) const;
    /// The stations from one distance to another, ends included, with more added so that none is past `maxStep` away.
    std::vector<Station> Cut(float from, float to, float maxStep) const;

private:
    void Add(Vec2 point, Vec2 direction);
    void AddBend(Vec2 before, const Corner& corner, Vec2 after);

    std::vector<Station> stations;
    bool loop;
};

}  // namespace maps
