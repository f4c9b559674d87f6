/*
 * Builds a path from the positions of the object's children and lets callers move along it in
 * metres. buildPath fills the path, its length and one straight distance for each segment
 * together, and moveParam relies on that list matching the path's segments.
 */
#include "game/vehicle/track/SplineTool.h"

#include "engine/debug/DebugLines.h"
#include "engine/math/Rotation.h"

namespace Durvane {
namespace {

constexpr float kSearchTolerance = 0.1f;  ///< m
constexpr float kFacingLead = 0.1f;       ///< of the parameter
constexpr Color kGizmoColor{1.f, 0.92156863f, 0.015686275f};

}  // namespace

void SplineTool::OnCreate() {
    buildPath();
    GetObject().SetActive(false);
    Log::Info("Spline Length:{}", mLength);
}

void SplineTool::buildPath() {
    std::vector<Vec3> knots;
    for (const Object* child : GetObject().Children()) knots.push_back(child->Position());
    if (knots.size() < 2) return;

    mPath.emplace(knots, Type == PathType::Closed);
    mLength = mPath->ApproximateLength();
    mLengthList.clear();
    for (float param = 0.f; param < mPath->MaxParam(); ++param) {
        mLengthList.push_back(math::Distance(getPoint(param), getPoint(param + 1.f)));
    }
}

float SplineTool::getClosestParam(Vec3 position) {
    if (!mPath) return 0.f;
    // Turns 0.1 m into a step of the parameter by the average segment length, and keeps it: 10
    // segments over 500 m give 10 / 500 * 0.1 = 0.002.
    if (mThreshold == 0.f) mThreshold = mPath->MaxParam() / mLength * kSearchTolerance;
    return mPath->ClosestParam(position, mThreshold);
}

Pose SplineTool::getPose(float param) const {
    return {getPoint(param), math::LookRotation(getPoint(param + kFacingLead) - getPoint(param))};
}

Vec3 SplineTool::moveParam(float& param, float distance) const {
    // An infinite distance would never be used up by the loop.
    if (!mPath || !std::isfinite(param + distance)) return math::kZero;
    // A whole round of segments without any length means that there is none left to use up.
    for (int emptyInARow = 0; distance > 0.f && emptyInARow < mPath->SegmentCount();) {
        const float start = std::floor(param);
        const float length = mLengthList[mPath->SegmentIndex(math::ToInt(start))];
        const float ahead = (start + 1.f - param) * length;
        // From 1.5, with 20 m in segment 1 and 40 m in segment 2, a distance of 20 m uses 10 m to
        // reach 2 and ends at 2 + 10 / 40 = 2.25. An empty segment takes the other branch, as
        // distance is above 0, so nothing is divided by a length of 0.
        param = distance <= ahead ? param + distance / length : start + 1.f;
        emptyInARow = distance - ahead == distance ? emptyInARow + 1 : 0;
        distance -= ahead;
    }
    return getPoint(param);
}

void SplineTool::drawGizmo() {
    // Rebuilt on each draw, so that moved children show at once.
    buildPath();
    if (!mPath) return;
    const auto point = [&](int step) { return getPoint(mPath->MaxParam() * step / DrawSteps); };
    for (int step = 0; step < DrawSteps; ++step) debug::Line(point(step), point(step + 1), kGizmoColor);
}

}  // namespace Durvane
