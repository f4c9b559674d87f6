#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "game/vehicle/track/BezierPath.h"

namespace Durvane {

/// Makes a path through its object's children, and switches the object off. With fewer than two children there is no
/// path, and every query gives 0.
class SplineTool : public Component {
public:
    enum class PathType { Open, Closed };

    PathType Type = PathType::Open;
    int DrawSteps = 100;

    std::optional<BezierPath> mPath;
    float mLength = 0.f;  ///< m
    float mThreshold = 0.f;
    std::vector<float> mLengthList;  ///< m, of each segment in a straight line

    /// Whether `spline` exists and has a path.
    static bool isUsable(const SplineTool* spline) { return spline && spline->mPath; }

    const BezierPath* getPath() const { return mPath ? &*mPath : nullptr; }
    float getClosestParam(Vec3 position);
    Vec3 getPoint(float param) const { return mPath ? mPath->Point(param) : math::kZero; }
    Vec3 getTangent(float param) const { return mPath ? mPath->Tangent(param) : math::kZero; }
    /// On the path and facing along it.
    Pose getPose(float param) const;
    /// Moves `param` on by `distance` metres, without wrapping it, and returns the point there.
    Vec3 moveParam(float& param, float distance) const;

    /// Rebuilds the path from the knots and draws it as debug lines.
    void drawGizmo();

    /// The path is ready before the components that follow it are created.
    int Priority() const override { return kEnginePriority; }

private:
    void OnCreate() override;
    void buildPath();
};

}  // namespace Durvane
