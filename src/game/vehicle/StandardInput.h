#pragma once

#include <string>
#include <vector>

#include "engine/math/Curve.h"
#include "game/vehicle/TelemetryDrawer.h"

namespace Durvane {

class SettingsArchive;
class Vehicle;
struct VehicleState;

/// Turns the driver's requests into the car's commands: ramps them, adds the steering assist and applies them.
class StandardInput : public TelemetryDrawer {
public:
    enum class ControllerType { KEYBOARD, JOYSTICK, WHEEL };
    enum class ShifterType { AUTO, SEQUENTIAL, MANUAL };
    using enum ControllerType;
    using enum ShifterType;

    bool mEnabled = true;  ///< switched off, it leaves the last commands applied
    ControllerType mControllerType = KEYBOARD;
    ShifterType mShifterType = AUTO;

    bool mUseRawAxis = true;
    bool mCombinedAxis = true;  ///< one axis for both pedals, and one for steering
    std::string mVerticalAxis = "Vertical";
    std::string mHorizontalAxis = "Horizontal";
    std::string mThrottleAxis = "Vertical";
    std::string mBrakeAxis = "Vertical";
    std::string mLeftAxis = "Horizontal";
    std::string mRightAxis = "Horizontal";
    std::string mClutchAxis = "Fire1";
    std::string mHandbrakeAxis = "Fire2";
    std::string mShiftAxis = "Fire3";
    std::string mShift1Axis;
    std::string mShift2Axis;
    std::string mShift3Axis;
    std::string mShift4Axis;
    std::string mShift5Axis;
    std::string mShift6Axis;
    std::string mShiftRAxis;

    float mSteerSensivity = 5.f;  ///< 1/s, for a steering wheel
    Curve mSteerSpeedCurve;       ///< 1/s over km/h, for other controllers
    Curve mSteerLimitCurve;       ///< % over km/h
    /// % over km/h. A request beyond it gives full lock, past limit and assist; 0 switches that off.
    Curve mMaxSteerLockCurve;
    float mSteerInputGravity = 1.5f;  ///< factor on the rate back to the centre; 0 for no self-centring
    float mSteerRange = 100.f;        ///< %
    float mSteerDeadzone = 0.01f;

    float mThrottleSensivity = 3.f;  ///< 1/s
    float mThrottleRange = 100.f;    ///< %
    float mThrottleDeadzone = 0.01f;
    Curve mThrottleEngagement;
    float mBrakingSensivity = 3.f;
    float mBrakingRange = 100.f;
    float mBrakingDeadzone = 0.01f;
    Curve mBrakeEngagement;
    float mClutchSensivity = 3.f;
    float mClutchRange = 100.f;
    float mClutchDeadzone = 0.01f;
    Curve mClutchEngagement;

    float mSteeringAssist = 0.f;                ///< % of the slide angle that is steered into
    float mSteeringAssistThresholdAngle = 1.f;  ///< degrees
    /// Keeps some throttle on while the assist or the lock acts and the driver is off the pedals.
    bool mSteeringAssistThrottleOverride = true;
    float mSteeringAssistReleaseThrottle = 15.f;  ///< %
    float mSteeringAssistReleaseThreshold = 0.05f;

    Vehicle* mVehicle = nullptr;

    // The driver's requests.
    float mForward = 0.f;
    float mBackward = 0.f;
    float mHorizontal = 0.f;
    float mClutch = 0.f;
    bool mHandBrakeInput = false;
    int mGearboxInput = 0;
    int mLastGearboxInput = 0;
    int mThrottleState = 0;

    // The same, ramped.
    float mEngineValue = 0.f;
    float mBrakeValue = 0.f;
    float mClutchValue = 0.f;
    float mTargetSteeringInput = 0.f;
    float mCurrentSteeringInput = 0.f;
    float mCurrentSteeringLimit = 0.f;

    // The final commands.
    float mEngineInput = 0.f;
    float mBrakeInput = 0.f;
    float mSteerInput = 0.f;
    float mClutchInput = 0.f;

    bool mReadInputs = true;  ///< from the devices, instead of `setInputs`
    bool mSteerAssistActive = false;
    bool mMaxSteerLockActive = false;
    bool mStartGridMode = false;
    std::vector<std::string> mHolds;

    void init(Vehicle& vehicle);
    void myUpdate(float dt, bool apply);

    /// Safe with values from anywhere. Unless the shifter is manual, a held `gear` of 1 or -1 shifts once.
    void setInputs(float throttle, float brake, float steer, float clutch, int gear, bool handbrake);
    void resetInputs();
    void applyInputs(float engine, int throttleState, float brake, int gear, float clutch, bool handbrake, float steer);
    /// On the grid the engine can be revved, but the car stays braked and in neutral.
    void setStartGridMode(bool on);

    /// The three curves at the car's speed.
    float getSteerSpeed() const { return atSpeed(mSteerSpeedCurve); }
    float getSteerLimit() const { return atSpeed(mSteerLimitCurve); }
    float getMaxSteerLock() const { return atSpeed(mMaxSteerLockCurve); }

    static float getAxis(std::string_view name);
    static float getAxisRaw(std::string_view name);

    void setEnabled(bool value) { mEnabled = value; }
    /// A mode that keeps the driver's commands from the car for a while (a countdown, a finished round) holds the
    /// stage under a name of its own. Enabling it lifts no hold.
    void hold(std::string_view holder);
    void release(std::string_view holder);
    bool isHeld() const { return !mHolds.empty(); }
    /// Enabled and held by nobody: it takes commands.
    bool isActive() const { return mEnabled && mHolds.empty(); }
    void setReadInputs(bool value) { mReadInputs = value; }
    float getSteeringAssist() const { return mSteeringAssist; }
    void setSteeringAssist(float value) { mSteeringAssist = value; }
    float getEngineRawInput() const { return mForward; }
    float getBrakeRawInput() const { return mBackward; }
    float getSteerRawInput() const { return mHorizontal; }
    float getClutchRawInput() const { return mClutch; }
    float getEngineFinalInput() const { return mEngineInput; }
    float getBrakeFinalInput() const { return mBrakeInput; }
    float getSteerFinalInput() const { return mSteerInput; }
    int getGearboxInput() const { return mGearboxInput; }
    bool getHandbrakeInput() const { return mHandBrakeInput; }
    bool isSteeringAssistActive() const { return mSteerAssistActive; }
    bool isMaxSteerLockActive() const { return mMaxSteerLockActive; }
    bool getSteeringAssistThrottleOverride() const { return mSteeringAssistThrottleOverride; }

    void saveState(VehicleState& state) const;
    void loadState(const VehicleState& state);
    void describe(SettingsArchive& archive);
    void initTelemetryWindow() override;
    void drawTelemetry() override;

private:
    float atSpeed(const Curve& curve) const;
    void getInputs();
    int manualShifterPosition() const;
    void requestGear(int gear);
    void updateAxisInputs(float dt);
    void modifyInputs(float dt);
    void addSteeringAssist();
    void steerTowardsTarget(float dt);
    void filterInputs();
    void applyFinalInputs();
    void applyGearRequest(int gear);
};

}  // namespace Durvane
