/*
 * Builds a closed loop with a speed limit at each point, then answers queries for any distance
 * along it. The constructor measures the loop first, because judging the bends already needs
 * PointAt, and then lowers the limits ahead of each bend. The queries share Locate, which wraps
 * the distance round the loop.
 */
#include "game/traffic/LanePath.h"

#include "engine/math/Rotation.h"

namespace {

constexpr float kCornering = 2.6f;  // m/s²
constexpr float kBraking = 2.f;     // m/s²
constexpr float kBendReach = 7.f;   // m each way over which a bend is judged
constexpr float kRounding = 3.f;    // m

}  // namespace

LanePath::LanePath(std::vector<Vec3> loop, float speed) : points(std::move(loop)), distances{0.f} {
    if (points.size() < 3) throw std::invalid_argument("A lane needs at least three points");
    points.push_back(points.front());
    for (size_t i = 1; i < points.size(); ++i)
        distances.push_back(distances.back() + math::Distance(points[i - 1], points[i]));
    if (!(Length() > 0.f)) throw std::invalid_argument("A lane needs a length");

    for (size_t i = 0; i < points.size(); ++i) {
        const float turn =
            math::Angle(points[i] - PointAt(distances[i] - kBendReach), PointAt(distances[i] + kBendReach) - points[i]);
        // A turn of 90° (1.57 rad) gives a radius of 4.5 m and 3.4 m/s. The floor avoids a
        // division by zero on a straight, where `speed` is the limit.
        const float radius = kBendReach / std::max(turn * math::kDegToRad, 1e-4f);
        speeds.push_back(std::min(speed, std::sqrt(kCornering * radius)));
    }
    // The second round carries the braking for the first bends back over the loop's end.
    for (int round = 0; round < 2; ++round) {
        speeds.back() = speeds.front();
        for (size_t i = speeds.size() - 1; i-- > 0;) {
            // From v² = u² + 2as: 10 m before a point limited to 3 m/s, 7 m/s is allowed.
            speeds[i] = std::min(
                speeds[i], std::sqrt(math::Square(speeds[i + 1]) + 2 * kBraking * (distances[i + 1] - distances[i])));
        }
    }
}

std::pair<size_t, float> LanePath::Locate(float distance) const {
    distance = math::Repeat(distance, Length());
    // Leaving the first and last entries out of the search keeps index + 1 valid, even at the
    // loop's very end.
    const size_t index = std::upper_bound(distances.begin() + 1, distances.end() - 1, distance) - distances.begin() - 1;
    return {index, math::InverseLerp(distances[index], distances[index + 1], distance)};
}

Vec3 LanePath::PointAt(float distance) const {
    const auto [index, share] = Locate(distance);
    return math::Lerp(points[index], points[index + 1], share);
}

Pose LanePath::PoseAt(float distance) const {
    const Vec3 behind = PointAt(distance - kRounding);
    const Vec3 ahead = PointAt(distance + kRounding);
    return {(behind + ahead) / 4.f + PointAt(distance) / 2.f, math::LookRotation(ahead - behind)};
}

float LanePath::SpeedAt(float distance) const {
    const auto [index, share] = Locate(distance);
    return math::Lerp(speeds[index], speeds[index + 1], share);
}
