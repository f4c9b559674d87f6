#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/vehicle/AeroDynamics.h"
#include "game/vehicle/Axle.h"
#include "game/vehicle/Engine.h"
#include "game/vehicle/StandardInput.h"
#include "game/vehicle/Transmission.h"

class AudioSource;

namespace Durvane {

/// A car: engine, gearbox, axles, input stage and aerodynamics on one rigid body. See docs/vehicle.md.
/// Vehicle.cpp runs the step, VehicleQueries.cpp answers questions about it, and VehicleAids.cpp holds what follows
/// the sub-steps: hard contacts, ESP, anti-roll bars and turbo.
class Vehicle : public Component {
public:
    /// Before ordinary components. What feeds the car must be lower still.
    static constexpr int kPriority = -100;

    enum class CastType { RAY, SPHERE, CONVEX };
    using enum CastType;

    struct TelemetryOptions {
        Color TextColor = Color::Black();
        bool Show = false;
        bool ShowAeroDynamics = false;
        bool ShowAxles = false;
        bool ShowEngine = false;
        bool ShowInput = false;
        bool ShowTransmission = false;
        bool ShowVehicle = false;
        bool ShowWheels = false;

        void describe(SettingsArchive& archive);
    };

    Engine mEngine;
    Transmission mTransmission;
    /// Front first; two when left empty. Its length is fixed once the component is created.
    std::vector<Axle> mAxleList;
    StandardInput mStandardInput;
    AeroDynamics mAeroDynamics;
    TelemetryOptions mTelemetry;

    int mUpdateRate = 250;  ///< sub-steps a second
    float mMass = 1000.f;   ///< kg
    Vec3 mInertiaScale = math::kOne;
    Vec3 mCenterofMass = math::kZero;  ///< m, added to the body's own
    bool mUseCustomGravity = false;
    Vec3 mCustomGravity{0.f, -9.8f, 0.f};
    CastType mCastType = RAY;
    int mRays = 1;
    int mLateralRays = 1;
    LayerMask mRaycastLayer = Layer::Default;
    float mHandBrakePower = 1.f;
    float mRollingResistanceCoeff = 1.f;
    float mHardContactScale = 0.f;  ///< how firmly a bottomed-out wheel is stopped; 0 for not at all
    bool mAllowReverse = true;
    float mReverseBrakeSpeed = 1.f;     ///< km/h above which throttle against the motion brakes; 0 for never
    bool mRelaxationDownforce = false;  ///< an extending damper may pull the car down
    bool mTirePenetration = true;       ///< a bottomed-out wheel is drawn in the ground, not in the body
    bool mDetectGround = false;         ///< speeds are relative to a moving ground
    bool mIgnoreTriggers = true;
    float mReactionScale = 0.f;        ///< share of a wheel's force that goes back into a body under it
    float mABS = 0.f;                  ///< %
    float mASR = 0.f;                  ///< %
    float mMinAbsSpeed = 10.f;         ///< km/h
    float mUnderSteerAssist = 0.f;     ///< %
    float mOverSteerAssist = 0.f;      ///< %
    float mMinUnderSteerAngle = 10.f;  ///< degrees
    float mMinOverSteerAngle = 20.f;   ///< degrees
    float mFrontAntiRollPower = 0.f;   ///< %
    float mRearAntiRollPower = 0.f;    ///< %
    float mStickyTireSpeed = 0.f;      ///< km/h below which the car does not creep down a slope
    float mOptimumSlipWeight = 0.f;    ///< 0..1
    float mDrivetrainInertia = 1.f;
    float mDrivetrainFriction = 50.f;
    float mSleepLinearThreshold = 0.f;   ///< km/h
    float mSleepAngularThreshold = 0.f;  ///< degrees a second
    float mSleepWaitingTime = 1.f;       ///< s
    bool mUseRevLimiter = false;         ///< only for the engine's sound
    bool mUseTurbo = false;
    float mTurboBoostAmount = 1.3f;  ///< torque factor at full spool
    float mSpoolUpRate = 1.5f;       ///< 1/s
    float mSpoolDownRate = 3.f;      ///< 1/s
    float mThrottleThreshold = 0.5f;
    AudioClipPtr mTurboSpoolClip;
    AudioClipPtr mBlowOffClip;
    float mTurboVolume = 0.4f;

    /// Asked at every fixed step for a further factor on the engine's torque.
    std::function<float()> nitroMultiplier;
    /// Told, for each ray of a wheel that hits, whether the ground is off the road. Only the local player's car has it.
    std::function<void(bool offroad)> reportOffroad;

    Event<bool> SleepStateChanged;
    /// After the car has run its input stage; listeners may override the commands.
    Event<> PostInputUpdate;

    Ref<RigidBody> mBody;
    Ref<Object> mTrans;
    Mat3 localIIT{1.f};  ///< the inverse inertia, in the body's axes
    std::vector<Vec3> mWheelForces;
    std::vector<Vec3> mWheelTorques;
    bool mHandbrakeOn = false;
    float mBrakeInput = 0.f;
    bool mEspActive = false;
    bool mUnderSteering = false;
    bool mOverSteering = false;
    float mStickyTireState = 1.f;
    float mOptimumSlipState = 0.f;
    float mTime = 0.f;      ///< s not yet spent on sub-steps
    float mSimCoeff = 0.f;  ///< a sub-step's share of the fixed step
    bool mManualUpdate = false;
    bool mUpdateInputs = true;
    float mSleepTime = 0.f;
    Vec3 mLastLinearVelocity;
    Vec3 mLastAngularVelocity;
    float mSpoolAmount = 0.f;
    float mPrevSpoolAmount = 0.f;
    float mBlowOffCooldown = 0.f;
    /// The engine's torque scale without turbo and nitro, taken from the engine at the first fixed step.
    float mBaseTorqueScale = 1.f;
    bool mBaseTorqueScaleCaptured = false;
    Ref<AudioSource> mTurboSpoolSource;
    Ref<AudioSource> mBlowOffSource;
    int mWinIDV = 0;
    int mWinIDW = 0;
    Rect mWindowRectVehicle;
    Rect mWindowRectWheel;

    int Priority() const override { return kPriority; }

    void myUpdate(float dt);
    void myFixedUpdate(float dt);
    /// Teleports the car and leaves it at rest in neutral.
    void reset(Vec3 position, Quat rotation);
    /// Gives a car without axles two with the designer's starting values.
    void resetToDefaults();

    void setBraking(float brakeInput, bool handbrake);
    void setSteering(float steerInput);
    bool isSleeping() const { return mSleepTime >= mSleepWaitingTime; }
    void wakeUp();

    /// For replays, which pose the wheels without stepping the car.
    void updateSteeringVisuals();
    void forceWheelVisualsUpdate(float dt);

    void saveState(VehicleState& state) const;
    void loadState(const VehicleState& state);
    void save(const std::filesystem::path& path);
    void load(const std::filesystem::path& path);
    void describe(SettingsArchive& archive);

    void handleHardContacts(float dt);
    void updateESP();
    void updateAntiRollBar();
    void updateTurboAndLimiter(float dt);

    Vec3 getVelocity() const;
    float getVelocitySize() const { return math::Length(getVelocity()); }
    Vec3 getVelocityDir() const { return math::Normalize(getVelocity()); }
    /// Signed, in m/s and km/h.
    float getForwardSpeed() const { return math::Dot(getVelocity(), getForwardDir()); }
    float getRightSpeed() const { return math::Dot(getVelocity(), GetObject().Right()); }
    float getKMHSpeed() const { return getForwardSpeed() * Utility::ms2kmh; }
    Vec3 getForwardDir() const { return GetObject().Forward(); }
    Vec3 getUpDir() const { return GetObject().Up(); }
    Vec3 getPosition() const { return GetObject().Position(); }
    Quat getRotation() const { return GetObject().Rotation(); }

    /// Of the fastest axle.
    float getMaxWheelKMHSpeed(bool onlyPowered, bool absValue) const;
    /// Of the slowest wheel, unsigned.
    float getMinWheelKMHSpeed(bool onlyPowered) const;
    float getMaxWheelRPMToKMH() const;
    /// The wheel speed at the rev limit in this gear; 0 in neutral.
    float getWheelSpeedLimitKMH() const;
    /// The engine speed that the driven wheels imply.
    float getFeedbackWheelRPM() const;

    float getMaxSteeringAngle() const;
    float getCurrentSteering() const;
    float getNormalizedSteering() const;
    /// Degrees, -90..90, from where the front or rear axle goes to where its wheels point; positive to the right.
    float getSteerDeltaAngle(bool front) const;

    int getAxleCount() const { return static_cast<int>(mAxleList.size()); }
    int getWheelCount() const { return 2 * getAxleCount(); }
    /// Null when out of range.
    Axle* getAxle(int index) { return index >= 0 && index < getAxleCount() ? &mAxleList[index] : nullptr; }
    float getAxleDistance(int first, int second) const;
    float getTotalWheelLoad() const;
    float getMassPerWheel() const { return mBody->Mass() / static_cast<float>(getWheelCount()); }
    bool getABSActive() const;
    bool getASRActive() const;
    bool isTurboActive() const { return mUseTurbo && mSpoolAmount > 0.1f; }

    /// Calls `visit` with each wheel: axle by axle, left before right.
    template <class Visit>
    void forEachWheel(Visit visit) {
        for (Axle& axle : mAxleList) {
            visit(axle.mWheelLeft);
            visit(axle.mWheelRight);
        }
    }

    RigidBody* getBody() const { return mBody; }
    Engine& getEngine() { return mEngine; }
    Transmission& getTransmission() { return mTransmission; }
    StandardInput& getStandardInput() { return mStandardInput; }
    AeroDynamics& getAeroDynamics() { return mAeroDynamics; }

    /// As fractions, whereas the setters take percentages.
    float getABS() const { return mABS * Utility::kPercent; }
    float getASR() const { return mASR * Utility::kPercent; }
    void setABS(float value) { mABS = value; }
    void setASR(float value) { mASR = value; }
    float getBrakeInput() const { return math::Clamp01(mBrakeInput); }
    void setUpdateRate(int hertz) { mUpdateRate = math::ClampInt(hertz, 10, 1000); }
    void setOptimumSlipWeight(float value) { mOptimumSlipWeight = math::Clamp01(value); }
    void setOptimumSlipState(float value) { mOptimumSlipState = math::Clamp01(value); }
    void setUseCustomGravity(bool on);

    int getUpdateRate() const { return mUpdateRate; }
    bool isHandbrakeOn() const { return mHandbrakeOn; }
    bool getESPActive() const { return mEspActive; }
    bool isOverSteering() const { return mOverSteering; }
    bool isUnderSteering() const { return mUnderSteering; }
    bool getUseCustomGravity() const { return mUseCustomGravity; }
    bool getUseRevLimiter() const { return mUseRevLimiter; }
    float getMass() const { return mMass; }
    float getStickyTireState() const { return mStickyTireState; }
    float getOptimumSlipWeight() const { return mOptimumSlipWeight; }
    float getOptimumSlipState() const { return mOptimumSlipState; }
    float getSimCoeff() const { return mSimCoeff; }
    float getTurboSpool() const { return mSpoolAmount; }
    void setManualUpdate(bool value) { mManualUpdate = value; }
    void setUpdateInputs(bool value) { mUpdateInputs = value; }
    CastType getCastType() const { return mCastType; }
    void setCastType(CastType value) { mCastType = value; }
    LayerMask getRaycastLayer() const { return mRaycastLayer; }
    void setRaycastLayer(LayerMask value) { mRaycastLayer = value; }
    Vec3 getCustomGravity() const { return mCustomGravity; }
    void setCustomGravity(Vec3 value) { mCustomGravity = value; }
    int getRayCount() const { return mRays; }
    void setRayCount(int value) { mRays = value; }
    int getLateralRayCount() const { return mLateralRays; }
    void setLateralRayCount(int value) { mLateralRays = value; }
    bool getAllowReverse() const { return mAllowReverse; }
    void setAllowReverse(bool value) { mAllowReverse = value; }
    bool getRelaxationDownforce() const { return mRelaxationDownforce; }
    void setRelaxationDownforce(bool value) { mRelaxationDownforce = value; }
    bool getTirePenetration() const { return mTirePenetration; }
    void setTirePenetration(bool value) { mTirePenetration = value; }
    bool getDetectGround() const { return mDetectGround; }
    void setDetectGround(bool value) { mDetectGround = value; }
    bool getIgnoreTriggers() const { return mIgnoreTriggers; }
    void setIgnoreTriggers(bool value) { mIgnoreTriggers = value; }
    bool getUseTurbo() const { return mUseTurbo; }
    void setUseTurbo(bool value) { mUseTurbo = value; }
    float getHandbrakePower() const { return mHandBrakePower; }
    void setHandbrakePower(float value) { mHandBrakePower = value; }
    float getRollingResistanceCoeff() const { return mRollingResistanceCoeff; }
    void setRollingResistanceCoeff(float value) { mRollingResistanceCoeff = value; }
    float getReverseBrakeSpeed() const { return mReverseBrakeSpeed; }
    void setReverseBrakeSpeed(float value) { mReverseBrakeSpeed = value; }
    float getHardContactScale() const { return mHardContactScale; }
    void setHardContactScale(float value) { mHardContactScale = value; }
    float getReactionScale() const { return mReactionScale; }
    void setReactionScale(float value) { mReactionScale = value; }
    float getDrivetrainInertia() const { return mDrivetrainInertia; }
    void setDrivetrainInertia(float value) { mDrivetrainInertia = value; }
    float getDrivetrainFriction() const { return mDrivetrainFriction; }
    void setDrivetrainFriction(float value) { mDrivetrainFriction = value; }
    float getSleepLinearThreshold() const { return mSleepLinearThreshold; }
    void setSleepLinearThreshold(float value) { mSleepLinearThreshold = value; }
    float getSleepAngularThreshold() const { return mSleepAngularThreshold; }
    void setSleepAngularThreshold(float value) { mSleepAngularThreshold = value; }
    float getSleepWaitingTime() const { return mSleepWaitingTime; }
    void setSleepWaitingTime(float value) { mSleepWaitingTime = value; }
    float getMinAbsSpeed() const { return mMinAbsSpeed; }
    void setMinAbsSpeed(float value) { mMinAbsSpeed = value; }
    float getUnderSteerAssist() const { return mUnderSteerAssist; }
    void setUnderSteerAssist(float value) { mUnderSteerAssist = value; }
    float getMinUnderSteerAngle() const { return mMinUnderSteerAngle; }
    void setMinUnderSteerAngle(float value) { mMinUnderSteerAngle = value; }
    float getOverSteerAssist() const { return mOverSteerAssist; }
    void setOverSteerAssist(float value) { mOverSteerAssist = value; }
    float getMinOverSteerAngle() const { return mMinOverSteerAngle; }
    void setMinOverSteerAngle(float value) { mMinOverSteerAngle = value; }
    float getFrontAntiRollPower() const { return mFrontAntiRollPower; }
    void setFrontAntiRollPower(float value) { mFrontAntiRollPower = value; }
    float getRearAntiRollPower() const { return mRearAntiRollPower; }
    void setRearAntiRollPower(float value) { mRearAntiRollPower = value; }
    float getStickySpeed() const { return mStickyTireSpeed; }
    void setStickySpeed(float value) { mStickyTireSpeed = value; }
    float getTurboBoostAmount() const { return mTurboBoostAmount; }
    void setTurboBoostAmount(float value) { mTurboBoostAmount = value; }
    float getSpoolUpRate() const { return mSpoolUpRate; }
    void setSpoolUpRate(float value) { mSpoolUpRate = value; }
    float getSpoolDownRate() const { return mSpoolDownRate; }
    void setSpoolDownRate(float value) { mSpoolDownRate = value; }

private:
    void OnCreate() override;
    void OnFixedUpdate() override;
    void OnUpdate() override;

    void initBody();
    void initTurboAudio();
    void initTelemetryWindows();
    /// Keeps the debug windows on screen while `mTelemetry.Show` is set.
    void updateTelemetry();
    void drawTelemetry();
    void drawTelemetryV();
    void drawTelemetryW();

    void runInputStage(float dt);
    void brakeAgainstMotion();
    void updateStickyTires();
    void subStep(float dt, float dts, int index);
    void applyWheelForces();
    void updateTurbo(float dt);

    void updateSleep(float dt);
    bool isNextToMovableBody() const;
    void fallAsleep();

    const Axle* steeringAxle() const;

    bool telemetryShown = false;
};

}  // namespace Durvane
