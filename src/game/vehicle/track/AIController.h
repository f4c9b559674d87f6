#pragma once

#include <optional>

#include "engine/math/Curve.h"
#include "engine/scene/Component.h"

namespace Durvane {

class SplineTool;
class Vehicle;

/// Drives a car along a spline and around other bodies. Switch the car's input stage off while it is active.
class AIController : public Component {
public:
    bool Active = false;
    Ref<Durvane::Vehicle> Vehicle;  ///< the one on the same object when not set
    Ref<SplineTool> Spline;
    Curve SpeedCurve;  ///< km/h over the degrees that the path turns ahead

    int mThrottleState = 0;
    float mEngineInput = 0.f;
    float mBrakeInput = 0.f;
    float mSteeringInput = 0.f;
    float mNoVelocityTime = 0.f;  ///< s spent crawling since the last rescue
    float mLateralDelta = 0.f;    ///< m that it aims to the right of the path
    float mCurrentSplineParam = -1.f;

    bool isActive() const { return Active; }
    void setActive(bool on) { Active = on; }
    float getCurrentSplineParam() const { return mCurrentSplineParam; }

private:
    void OnStart() override;
    void OnUpdate() override;

    /// Nothing when the ray hits no collider; otherwise whether that has a body.
    std::optional<bool> probe(Vec3 localDirection, float length) const;
    void scanForObstacles(float reach);
    void chooseSteering(Vec3 aim);
    void chooseSpeed(Vec3 tangentAhead);
    void rescueIfStuck();
};

}  // namespace Durvane
