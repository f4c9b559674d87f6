#pragma once

#include "game/vehicle/Wheel.h"
#include "game/vehicle/WheelOptions.h"

namespace Durvane {

class Engine;
class Transmission;

/// Two wheels with the differential and the steering between them.
class Axle : public TelemetryDrawer {
public:
    enum class DifferentialType { DF_OPEN, DF_LOCKED, DF_LSD };
    using enum DifferentialType;

    DifferentialType mDifferentialType = DF_OPEN;
    WheelOptions mWheelOptions;
    Wheel mWheelLeft;
    Wheel mWheelRight;
    float mTorqueShare = 0.5f;        ///< 0..1 of the engine's torque
    float mMaxSteerAngle = 0.f;       ///< degrees; negative for an axle that steers against the turn
    float mAckermanCoeff = 1.f;       ///< 0 keeps the wheels parallel, 1 puts both on their own circle
    int mAckermanReferenceIndex = 1;  ///< the axle that the car turns about
    bool mHasHandbrake = false;
    float mDiffStrength = 0.35f;  ///< 0..1, of a limited-slip differential
    float mCamberAngle = 0.f;     ///< degrees
    float mToeAngle = 0.f;        ///< degrees

    int mIndex = 0;
    Vehicle* mVehicle = nullptr;
    Engine* mEngine = nullptr;
    Transmission* mTransmission = nullptr;
    float mAxleTorque = 0.f;  ///< Nm
    float mLeftTorque = 0.f;
    float mRightTorque = 0.f;
    float mTargetSteer = 0.f;  ///< degrees
    float mCurrentSteerLeft = 0.f;
    float mCurrentSteerRight = 0.f;

    void init(Vehicle& vehicle, int index);
    /// Back to the designer's starting values.
    void reset();
    void applyWheelOptions();

    void preWheelupdate(bool firstStep);
    void steeringUpdate();
    void forceSteeringVisualUpdate() { steeringUpdate(); }
    void calculateAxleTorque();
    void postWheelupdate();

    float getTorque(const Wheel& wheel) const {
        return &wheel == &mWheelLeft ? mLeftTorque : (&wheel == &mWheelRight ? mRightTorque : 0.f);
    }
    /// The engine's speed and its limit, as they reach the wheels; 0 when the axle is not being driven.
    float getCurRpm() const;
    float getMaxRpm() const;
    float getFeedbackTorque() const;
    float getDrivetrainFriction() const;

    bool hasSteering() const { return mMaxSteerAngle != 0.f; }
    /// `input` is -1..1.
    void setTargetSteer(float input);
    float getSteeringInput() const { return hasSteering() ? mTargetSteer / mMaxSteerAngle : 0.f; }
    /// The inner wheel's angle, in degrees and as -1..1.
    float getCurrentSteering() const;
    float getNormalizedSteering() const { return hasSteering() ? getCurrentSteering() / mMaxSteerAngle : 0.f; }

    Vec3 getLocalCenter() const;
    Vec3 getGlobalCenter() const;
    float getTrackWidth() const;

    float getKMHSpeed() const { return overActiveWheels(mWheelLeft.getKMHSpeed(), mWheelRight.getKMHSpeed()); }
    float getRPM() const { return overActiveWheels(mWheelLeft.getRpm(), mWheelRight.getRpm()); }
    float getWheelRPMToKMH() const { return (mWheelLeft.mWheelRPMToKMH + mWheelRight.mWheelRPMToKMH) / 2.f; }

    WheelOptions& getWheelOptions() { return mWheelOptions; }
    Wheel& getLeftWheel() { return mWheelLeft; }
    Wheel& getRightWheel() { return mWheelRight; }
    int getIndex() const { return mIndex; }
    bool hasHandBrake() const { return mHasHandbrake; }
    float getCamberAngle() const { return mCamberAngle; }
    float getToeAngle() const { return mToeAngle; }
    DifferentialType getDifferentialType() const { return mDifferentialType; }
    void setDifferentialType(DifferentialType value) { mDifferentialType = value; }
    float getTorqueShare() const { return mTorqueShare; }
    void setTorqueShare(float value) { mTorqueShare = value; }
    float getMaxSteerAngle() const { return mMaxSteerAngle; }
    void setMaxSteerAngle(float value) { mMaxSteerAngle = value; }
    float getDiffStrength() const { return mDiffStrength; }
    void setDiffStrength(float value) { mDiffStrength = value; }

    void saveState(VehicleState& state) const;
    void loadState(const VehicleState& state);
    void describe(SettingsArchive& archive);
    void initTelemetryWindow() override;
    void drawTelemetry() override;
    void drawGizmo() const;

private:
    float overActiveWheels(float left, float right) const {
        if (!mWheelLeft.mIsActive) return right;
        return mWheelRight.mIsActive ? (left + right) / 2.f : left;
    }
    float throughGears(float value) const;
    void applyAckermann();
};

}  // namespace Durvane
