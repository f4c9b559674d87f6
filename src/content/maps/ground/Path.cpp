/*
 * Turns the corners of a plan into a list of stations, each with position, heading and distance
 * from the start, and answers queries along it. The constructor lays bends and open ends through
 * Add, which keeps the distances rising; straights are just the gaps between them. At interpolates
 * between stations, and NearestTo and Cut return what At gives. These queries rely on at least two
 * stations.
 */
#include "content/maps/ground/Path.h"

#include <algorithm>

#include "engine/math/Rotation.h"

namespace maps {
namespace {

/// How far the chord between two stations may stray from a bend, in metres.
constexpr float kTolerance = 0.05f;
constexpr float kLeastStep = 0.05f;

}  // namespace

// `toTheRight` is measured along the path even when the pose faces back, so a caller that wants
// the driver's right has to flip its sign.
Pose Station::PoseBeside(float toTheRight, float direction) const {
    return {Beside(toTheRight), math::LookRotation(forward * direction)};
}

Path::Path(std::span<const Corner> corners, bool loop) : loop(loop) {
    const size_t count = corners.size();
    const auto point = [&](size_t index) { return corners[index % count].point; };
    if (loop) {
        // Laid only to learn where the first bend ends: that station alone is kept, at distance 0.
        // The loop below lays corner 0 again as its last bend, which closes the line there.
        AddBend(point(count - 1), corners[0], point(1));
        stations = {{stations.back().position, stations.back().forward}};
    } else {
        Add(point(0), point(1) - point(0));
    }
    for (size_t i = 1; i < (loop ? count + 1 : count - 1); ++i) AddBend(point(i - 1), corners[i % count], point(i + 1));
    if (!loop) Add(point(count - 1), point(count - 1) - point(count - 2));
}

Station Path::At(float distance) const {
    // The full length itself is not wrapped, so a cut of a whole loop ends at Length() and not
    // back at 0.
    if (distance < 0.f || distance > Length())
        distance = loop ? math::Repeat(distance, Length()) : math::Clamp(distance, 0.f, Length());
    // Leaving out the first and last station keeps `next` valid with one before it, even at
    // distance 0 or at the full length.
    const auto next =
        std::ranges::lower_bound(stations.begin() + 1, stations.end() - 1, distance, {}, &Station::distance);
    const Station& last = *(next - 1);
    const float share = math::InverseLerp(last.distance, next->distance, distance);
    return {math::Lerp(last.position, next->position, share),
            math::Normalize(math::Lerp(last.forward, next->forward, share)), distance};
}

Station Path::NearestTo(Vec2 point) const {
    float least = math::kInfinity;
    float distance = 0.f;
    for (size_t i = 1; i < stations.size(); ++i) {
        const Vec3 start = stations[i - 1].position;
        const Vec3 nearest = math::ClosestPointOnSegment(InWorld(point), start, stations[i].position);
        const float away = math::Distance(nearest, InWorld(point));
        if (away >= least) continue;
        least = away;
        distance = stations[i - 1].distance + math::Distance(start, nearest);
    }
    return At(distance);
}

std::vector<Station> Path::Cut(float from, float to, float maxStep) const {
    std::vector<Station> cut{At(from)};
    const auto extendTo = [&](float end) {
        const float start = cut.back().distance;
        const int steps = math::CeilToInt((end - start) / maxStep);
        for (int step = 1; step < steps; ++step) cut.push_back(At(start + (end - start) * step / steps));
        cut.push_back(At(end));
    };
    auto next = std::ranges::upper_bound(stations, from + kLeastStep, {}, &Station::distance);
    for (; next != stations.end() && next->distance < to - kLeastStep; ++next) extendTo(next->distance);
    extendTo(std::min(to, Length()));
    return cut;
}

void Path::Add(Vec2 point, Vec2 direction) {
    Station station{InWorld(point), InWorld(math::Normalize(direction))};
    if (!stations.empty()) {
        const float step = math::Distance(stations.back().position, station.position);
        if (step < kLeastStep) return;
        station.distance = Length() + step;
    }
    stations.push_back(station);
}

void Path::AddBend(Vec2 before, const Corner& corner, Vec2 after) {
    const Vec2 in = math::Normalize(corner.point - before);
    const float turn = math::SignedAngle(in, after - corner.point);
    const float slope = std::tan(std::abs(turn) * math::kDegToRad / 2.f);
    // Each bend may use up to half of a side, so neighbours cannot overlap. For a right angle
    // between sides of 40 and 100 m, room is 20 and slope 1, so a radius of 30 becomes 20.
    const float room = std::min(math::Distance(before, corner.point), math::Distance(corner.point, after)) / 2.f;
    const float radius = std::min(corner.radius, room / slope);
    const Vec2 inwards = math::Rotate(in, 90.f * math::Sign(turn)) * radius;
    const Vec2 centre = corner.point - in * (radius * slope) + inwards;
    // The chord of an angle a strays about radius * a * a / 8 from its arc, which gives the number
    // of steps: 12 for a right angle at a radius of 20 m.
    const int steps =
        std::max(math::CeilToInt(std::abs(turn) * math::kDegToRad * std::sqrt(radius / (8.f * kTolerance))), 1);
    for (int step = 0; step <= steps; ++step) {
        const float angle = turn * step / steps;
        Add(centre - math::Rotate(inwards, angle), math::Rotate(in, angle));
    }
}

}  // namespace maps
