#pragma once

#include "engine/math/Curve.h"
#include "game/vehicle/TelemetryDrawer.h"

namespace Durvane {

class SettingsArchive;
class Transmission;
class Vehicle;
struct VehicleState;

/// One rotating inertia: driven by its torque curve, slowed by friction, and tied to the wheels through the clutch.
class Engine : public TelemetryDrawer {
public:
    Curve mTorqueCurve;            ///< Nm over rpm, at full throttle
    float mTorqueScale = 1.f;      ///< rewritten at every fixed step; see Vehicle::mBaseTorqueScale
    float mFrictionTorque = 50.f;  ///< Nm, at the limit
    float mIdleRpm = 1000.f;
    float mLimitRpm = 6500.f;
    float mLimiterTime = 100.f;    ///< ms
    float mEngineInertia = 0.25f;  ///< kg m²

    Vehicle* mVehicle = nullptr;
    Transmission* mTransmission = nullptr;
    bool mRunning = true;
    float mRpm = 0.f;
    float mThrottle = 0.f;
    float mLimiter = 0.f;  ///< s left
    float mTorque = 0.f;   ///< Nm, handed to the axles
    float mFeedbackRpm = 0.f;
    float mPeakTorqueRpm = 0.f;
    float mMatchRpm = 0.f;
    float mMatchTime = 0.f;   ///< s left
    float mMatchDelta = 0.f;  ///< rpm a second

    void init(Vehicle& vehicle);
    void myFixedUpdate(float dt);
    /// Pulls the engine towards the speed of the driven wheels, once they have run.
    void setFeedback(float dt, float rpm, float torque);

    void setThrottle(float pedal);
    void setEngineRunning(bool running);
    /// Reaches `rpm` within `time` seconds.
    void setRevMatching(float time, float rpm);
    /// Call after changing the curve or the rpm range.
    void calculatePeakTorqueRpm();
    void resetRpm() { mRpm = mIdleRpm; }

    float getRpmRatio() const { return mRpm / mLimitRpm; }
    bool isLimiterOn() const { return mLimiter > 0.f; }
    bool isRunning() const { return mRunning; }
    float getThrottle() const { return mThrottle; }
    float getTorque() const { return mTorque; }
    float getIdleRpm() const { return mIdleRpm; }
    float getPeakTorqueRpm() const { return mPeakTorqueRpm; }
    const Curve& getTorqueCurve() const { return mTorqueCurve; }
    void setTorqueCurve(Curve curve) { mTorqueCurve = std::move(curve); }
    float getRpm() const { return mRpm; }
    void setRpm(float value) { mRpm = value; }
    float getTorqueScale() const { return mTorqueScale; }
    void setTorqueScale(float value) { mTorqueScale = value; }
    float getLimitRpm() const { return mLimitRpm; }
    void setLimitRpm(float value) { mLimitRpm = value; }
    float getLimiterTime() const { return mLimiterTime; }
    void setLimiterTime(float value) { mLimiterTime = value; }
    float getEngineInertia() const { return mEngineInertia; }
    void setEngineInertia(float value) { mEngineInertia = value; }
    float getFrictionTorque() const { return mFrictionTorque; }
    void setFrictionTorque(float value) { mFrictionTorque = value; }
    void setLimiter(float value) { mLimiter = value; }

    void saveState(VehicleState& state) const;
    void loadState(const VehicleState& state);
    void describe(SettingsArchive& archive);
    void initTelemetryWindow() override;
    void drawTelemetry() override;

private:
    void spin(float dt, float friction);
    float brakingTorque(float friction) const;
};

}  // namespace Durvane
