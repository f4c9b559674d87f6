/*
 * Makes a smooth curve through knots and answers questions about it by a parameter whose whole
 * part picks the segment and whose fraction is the place within it. Point and Tangent first bring
 * that parameter into range with Normalized. The length and the closest point are approximations
 * built on samples of Point, starting with eight to a segment.
 */
#include "game/vehicle/track/BezierPath.h"

#include <algorithm>

#include "engine/math/Bezier.h"

namespace Durvane {
namespace {

constexpr int kSamplesPerSegment = 8;
constexpr float kSampleStep = 1.f / kSamplesPerSegment;
constexpr float kFinestTolerance = 1e-5f;

int WrapOrClamp(int index, int count, bool wrap) {
    // The remainder keeps the sign of the index in C++, so count is added: -1 of 4 gives -1 + 4 =
    // 3.
    return wrap ? (index % count + count) % count : std::clamp(index, 0, count - 1);
}

}  // namespace

BezierPath::BezierPath(const std::vector<Vec3>& knots, bool closed) : closed(closed) {
    const int count = static_cast<int>(knots.size());
    const auto knot = [&](int index) { return knots[WrapOrClamp(index, count, closed)]; };
    // Both sides of a knot use the same handle, so direction and speed carry over between
    // segments. Knots at 0, 6 and 12 give the middle one (12 - 0) / 6 = 2, and so control points
    // at 4 and 8.
    const auto handle = [&](int index) { return (knot(index + 1) - knot(index - 1)) / 6.f; };
    for (int i = 0; i < (closed ? count : count - 1); ++i) {
        segments.push_back({knot(i), knot(i) + handle(i), knot(i + 1) - handle(i + 1), knot(i + 1)});
    }
}

int BezierPath::SegmentIndex(int param) const {
    return WrapOrClamp(param, SegmentCount(), closed);
}

float BezierPath::Normalized(float param) const {
    return closed ? math::Repeat(param, MaxParam()) : math::Clamp(param, 0.f, MaxParam());
}

Vec3 BezierPath::Point(float param) const {
    // At the end of an open path of 3 segments, parameter 3 gets index 2 and fraction 1, which is
    // the last knot.
    const int index = SegmentIndex(math::FloorToInt(Normalized(param)));
    const auto& [a, b, c, d] = segments[index];
    return math::CubicBezier(a, b, c, d, Normalized(param) - static_cast<float>(index));
}

Vec3 BezierPath::Tangent(float param) const {
    const int index = SegmentIndex(math::FloorToInt(Normalized(param)));
    const auto& [a, b, c, d] = segments[index];
    return math::CubicBezierTangent(a, b, c, d, Normalized(param) - static_cast<float>(index));
}

float BezierPath::ApproximateLength() const {
    float length = 0.f;
    for (float param = 0.f; param < MaxParam(); param += kSampleStep) {
        length += math::Distance(Point(param), Point(param + kSampleStep));
    }
    return length;
}

float BezierPath::ClosestParam(Vec3 position, float tolerance) const {
    float best = 0.f;
    float bestDistance = math::kInfinity;
    const auto consider = [&](float param) {
        const float distance = math::SqrLength(Point(param) - position);
        if (distance >= bestDistance) return;
        best = param;
        bestDistance = distance;
    };
    for (float param = 0.f; param <= MaxParam(); param += kSampleStep) consider(param);
    for (float step = kSampleStep / 2.f; step > std::max(tolerance / 2.f, kFinestTolerance); step /= 2.f) {
        // Copied because the first try may move best, and both tries must lie around the same
        // point.
        const float center = best;
        consider(center - step);
        consider(center + step);
    }
    return Normalized(best);
}

}  // namespace Durvane
