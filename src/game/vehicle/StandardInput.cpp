/*
 * Carries the driver's requests to the vehicle in a fixed chain, where each step reads the members
 * that the one before it wrote. Requests come from the devices or stay as `setInputs` left them;
 * they are then ramped over time, corrected by steering assist, lock and limit, scaled by range
 * and engagement curve, and applied. `init` must run before the first update, since the steps use
 * the vehicle and the curves. The final commands stay in members, so a saved state can be applied
 * again without running the chain.
 */
#include "game/vehicle/StandardInput.h"

#include "engine/input/Input.h"
#include "engine/platform/EventPump.h"
#include "game/vehicle/SettingsArchive.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/VehicleState.h"

namespace Durvane {
namespace {

using Utility::kPercent;

constexpr float kAssistMinSpeed = 1.f;  ///< m/s
constexpr float kLimitMinSpeed = 1.f;   ///< km/h
constexpr float kLockTolerance = 0.0001f;
constexpr float kGridPause = 1.f;  ///< s

// Fewer than two keys counts as not configured, and the curve becomes a line between the two given
// values. Curves with two or more keys are kept.
void FillIfShort(Curve& curve, float atZero, float atOne) {
    if (curve.KeyCount() < 2) curve = Curve::Linear(0.f, atZero, 1.f, atOne);
}

// NaN and infinity become 0 instead of being clamped, so that they can't spread through the ramps.
// A steer of -3 with a `min` of -1 gives -1.
float Sanitized(float value, float min) {
    return std::isfinite(value) ? math::Clamp(value, min, 1.f) : 0.f;
}

/// 0 inside the dead zone, and then up to 1 again.
float PastDeadzone(float value, float deadzone) {
    // Rescaling avoids a jump at the edge of the zone: with a dead zone of 0.2, a value of 0.6
    // gives 0.4 / 0.8 = 0.5.
    return value > deadzone ? (value - deadzone) / (1.f - deadzone) : 0.f;
}

float RampPedal(float value, float request, float deadzone, float range, float maxChange) {
    // Multiplying the request by its own rescaled value makes the pedal gentle at first: without a
    // dead zone, 0.5 asks for 0.25, while 1 still asks for 1.
    const float target = request * PastDeadzone(request, deadzone);
    // Released, it falls from the end of its range, so that the effect sets in at once.
    if (target <= 0.f) value = std::min(value, range * kPercent);
    return math::MoveTowards(value, target, maxChange);
}

float WithinRange(float value, float range) {
    // With a range of 50, a value of 0.25 is already half of the way. The tiny addend keeps a
    // range of 0 from dividing by zero. The result can exceed 1, so the callers clamp it.
    return value * 100.f / (range + Utility::kTiny);
}

float Engage(float value, float range, const Curve& engagement) {
    return engagement.Evaluate(math::Clamp01(WithinRange(std::abs(value), range)));
}

}  // namespace

void StandardInput::init(Vehicle& vehicle) {
    mVehicle = &vehicle;
    FillIfShort(mSteerSpeedCurve, 2.f, 2.f);
    for (Curve* curve : {&mSteerLimitCurve, &mMaxSteerLockCurve}) FillIfShort(*curve, 100.f, 100.f);
    for (Curve* curve : {&mThrottleEngagement, &mBrakeEngagement, &mClutchEngagement}) FillIfShort(*curve, 0.f, 1.f);
    initTelemetryWindow();
    // Curves and window are set up even when disabled, so that the stage can be enabled later
    // without another `init`; only the device log is skipped.
    if (!mEnabled) return;
    int index = 0;
    for (const std::string& name : platform::ControllerNames()) Log::Info("StandardInput Device{}:{}", index++, name);
}

void StandardInput::myUpdate(float dt, bool apply) {
    if (!isActive()) return;
    if (mReadInputs) getInputs();
    updateAxisInputs(dt);
    modifyInputs(dt);
    filterInputs();
    // Without `apply` the ramps and final values still advance, but the vehicle gets no command.
    if (apply) applyFinalInputs();
}

float StandardInput::getAxis(std::string_view name) {
    return input::Axis(name);
}

float StandardInput::getAxisRaw(std::string_view name) {
    return input::RawAxis(name);
}

void StandardInput::getInputs() {
    const auto read = mUseRawAxis ? &getAxisRaw : &getAxis;
    if (mCombinedAxis) {
        // One signed axis is split into two pedals: -0.7 gives no throttle and a brake of 0.7.
        mForward = std::max(read(mVerticalAxis), 0.f);
        mBackward = std::max(-read(mVerticalAxis), 0.f);
        mHorizontal = read(mHorizontalAxis);
    } else {
        mForward = read(mThrottleAxis);
        mBackward = read(mBrakeAxis);
        mHorizontal = read(mRightAxis) - read(mLeftAxis);
    }
    // A wheel's clutch axis is taken to run from -1 to 1 and is mapped to 0 to 1, so that its
    // middle gives 0.5.
    mClutch = mControllerType == WHEEL ? (read(mClutchAxis) + 1.f) / 2.f : read(mClutchAxis);
    requestGear(mShifterType == MANUAL ? manualShifterPosition() : math::ToInt(getAxis(mShiftAxis)));
    mHandBrakeInput = getAxis(mHandbrakeAxis) != 0.f;
}

// The place in the list is the result: `mShift1Axis` gives 1 and `mShift3Axis` gives 3. If two are
// engaged, the earlier one wins; with none, the lever is in neutral.
int StandardInput::manualShifterPosition() const {
    int position = 1;
    for (const std::string* axis :
         {&mShift1Axis, &mShift2Axis, &mShift3Axis, &mShift4Axis, &mShift5Axis, &mShift6Axis, &mShiftRAxis}) {
        if (getAxis(*axis) > 0.f) return position;
        ++position;
    }
    return Transmission::kNeutral;
}

void StandardInput::requestGear(int gear) {
    // Only a change of request passes: 1, 1, 0, 1 on successive calls gives 1, 0, 0, 1. For a
    // manual shifter the value is a lever position, so it is passed on at each call and the last
    // request isn't touched.
    const bool isHeld = mShifterType != MANUAL && std::exchange(mLastGearboxInput, gear) == gear;
    mGearboxInput = isHeld ? 0 : gear;
}

// Only stores the requests, which take effect in the next active `myUpdate`. While `mReadInputs`
// is set, that update overwrites them from the devices.
void StandardInput::setInputs(float throttle, float brake, float steer, float clutch, int gear, bool handbrake) {
    mForward = Sanitized(throttle, 0.f);
    mBackward = Sanitized(brake, 0.f);
    mHorizontal = Sanitized(steer, -1.f);
    mClutch = Sanitized(clutch, 0.f);
    mHandBrakeInput = handbrake;
    requestGear(gear);
}

void StandardInput::hold(std::string_view holder) {
    // A holder is listed once however often it calls, so a single `release` under that name lifts
    // its hold.
    if (std::ranges::find(mHolds, holder) == mHolds.end()) mHolds.emplace_back(holder);
}

void StandardInput::release(std::string_view holder) {
    std::erase(mHolds, holder);
}

// Clears the ramped values along with the requests; otherwise the next update would carry on from
// the old pedal and steering positions. Before `init` there is no vehicle, and only the members
// are reset.
void StandardInput::resetInputs() {
    mForward = mBackward = mHorizontal = mClutch = 0.f;
    mEngineValue = mBrakeValue = mClutchValue = 0.f;
    mTargetSteeringInput = mCurrentSteeringInput = mCurrentSteeringLimit = 0.f;
    mEngineInput = mBrakeInput = mSteerInput = mClutchInput = 0.f;
    mThrottleState = mGearboxInput = mLastGearboxInput = 0;
    mHandBrakeInput = mMaxSteerLockActive = false;
    if (!mVehicle) return;
    mVehicle->mEngine.setThrottle(0.f);
    mVehicle->mTransmission.setThrottleState(0);
    // The gearbox counts the other way round from the pedal: 1 here matches a clutch input of 0.
    mVehicle->mTransmission.setClutchState(1.f);
    mVehicle->setBraking(0.f, false);
    mVehicle->setSteering(0.f);
}

void StandardInput::setStartGridMode(bool on) {
    mStartGridMode = on;
    // Drops the shift pause that `applyInputs` renews at each update on the grid, so that it
    // doesn't linger after the start.
    if (mVehicle) mVehicle->mTransmission.setPauseTime(0.f);
}

float StandardInput::atSpeed(const Curve& curve) const {
    // The absolute speed makes the curves act alike in reverse.
    return curve.Evaluate(std::abs(mVehicle->getKMHSpeed()));
}

void StandardInput::updateAxisInputs(float dt) {
    // With both pedals pressed, the throttle decides the state.
    mThrottleState = mForward > 0.f ? 1 : (mBackward > 0.f ? -1 : 0);
    mEngineValue = RampPedal(mEngineValue, mForward, mThrottleDeadzone, mThrottleRange, mThrottleSensivity * dt);
    mBrakeValue = RampPedal(mBrakeValue, mBackward, mBrakingDeadzone, mBrakingRange, mBrakingSensivity * dt);
    mClutchValue = math::MoveTowards(mClutchValue, PastDeadzone(mClutch, mClutchDeadzone), mClutchSensivity * dt);
    mTargetSteeringInput = PastDeadzone(std::abs(mHorizontal), mSteerDeadzone) * math::Sign(mHorizontal);
}

void StandardInput::modifyInputs(float dt) {
    // Kept from before the assist, so that the driver's own request alone can trigger full lock,
    // and not a correction that the assist adds.
    const float driverTarget = mTargetSteeringInput;
    if (mSteeringAssist > 0.f) addSteeringAssist();

    const float lock = math::Clamp01(getMaxSteerLock() / 100.f);
    const float limit = getSteerLimit() / 100.f;
    // With a lock of 80 %, a request of 0.8 gives full steering. The tolerance lets a request that
    // rounding leaves just short of the threshold count too.
    mMaxSteerLockActive = lock > 0.f && std::abs(driverTarget) + kLockTolerance >= lock;
    mCurrentSteeringLimit = 1.f;
    if (mMaxSteerLockActive) {
        mTargetSteeringInput = math::Sign(driverTarget);
    } else if (mControllerType != WHEEL && limit > 0.f && mVehicle->getKMHSpeed() > kLimitMinSpeed) {
        // A limit of 40 % holds the target within -0.4 to 0.4. It is kept in a member because
        // `filterInputs` clamps to it again.
        mCurrentSteeringLimit = limit;
        mTargetSteeringInput = math::Clamp(mTargetSteeringInput, -limit, limit);
    }
    steerTowardsTarget(dt);
}

void StandardInput::addSteeringAssist() {
    const float maxAngle = mVehicle->getMaxSteeringAngle();
    float slide = 0.f;
    if (maxAngle > 0.f && mVehicle->getForwardSpeed() > kAssistMinSpeed) {
        const float angle = math::SignedAngle(mVehicle->getForwardDir(), mVehicle->getVelocityDir(), math::kUp);
        // Only the part of the slide beyond the threshold counts, so the correction starts from 0.
        // A slide of 6 degrees with a threshold of 1 leaves 5; at a maximum angle of 25 and an
        // assist of 50 % that adds 0.1 to the target.
        slide = std::max(std::abs(angle) - mSteeringAssistThresholdAngle, 0.f) * math::Sign(angle);
        mTargetSteeringInput += slide / maxAngle * mSteeringAssist * kPercent;
    }
    mTargetSteeringInput = math::Clamp(mTargetSteeringInput, -1.f, 1.f);
    mSteerAssistActive = slide != 0.f;
}

void StandardInput::steerTowardsTarget(float dt) {
    float rate = mSteerSensivity;
    if (mControllerType != WHEEL) {
        // The signs also differ when steering returns to 0 or leaves it, so the gravity factor
        // speeds up those moves as well as a swing to the other side.
        const bool crossesCentre = math::SignOrZero(mCurrentSteeringInput) != math::SignOrZero(mTargetSteeringInput);
        rate = getSteerSpeed();
        if (mSteerInputGravity != 0.f && crossesCentre) rate *= mSteerInputGravity;
        // Without gravity, letting go leaves the steering where it is.
        if (mSteerInputGravity == 0.f && mTargetSteeringInput == 0.f) rate = 0.f;
    }
    // A negative rate from a curve or setting is cut to 0, since it must not push the steering
    // away from its target.
    mCurrentSteeringInput = math::MoveTowards(mCurrentSteeringInput, mTargetSteeringInput, std::max(rate * dt, 0.f));
}

void StandardInput::filterInputs() {
    mEngineInput = Engage(mEngineValue, mThrottleRange, mThrottleEngagement);
    mBrakeInput = Engage(mBrakeValue, mBrakingRange, mBrakeEngagement);
    mClutchInput = Engage(mClutchValue, mClutchRange, mClutchEngagement);
    // The range can scale the steering past the limit, so it is clamped again: with a range of 50
    // and a limit of 0.4, a steering of 0.4 becomes 0.8 and is cut back to 0.4.
    mSteerInput =
        math::Clamp(WithinRange(mCurrentSteeringInput, mSteerRange), -mCurrentSteeringLimit, mCurrentSteeringLimit);

    const bool isHelped = mSteeringAssistThrottleOverride && (mSteerAssistActive || mMaxSteerLockActive);
    const bool isCoasting = std::max(mForward, mBackward) <= mSteeringAssistReleaseThreshold && !mHandBrakeInput;
    const float leastThrottle = math::Clamp01(mSteeringAssistReleaseThrottle * kPercent);
    if (!isHelped || !isCoasting || leastThrottle <= 0.f) return;
    mThrottleState = 1;
    // The maximum keeps a throttle that is still ramping down above the floor, so the floor never
    // lowers it.
    mEngineInput = std::max(mEngineInput, leastThrottle);
}

void StandardInput::applyFinalInputs() {
    applyInputs(mEngineInput, mThrottleState, mBrakeInput, mGearboxInput, mClutchInput, mHandBrakeInput, mSteerInput);
}

void StandardInput::applyInputs(float engine, int throttleState, float brake, int gear, float clutch, bool handbrake,
                                float steer) {
    Transmission& gearbox = mVehicle->mTransmission;
    if (mStartGridMode) {
        mVehicle->mEngine.setThrottle(engine);
        // On the grid, steering, clutch and gear requests are ignored; full braking and the
        // renewed pause hold the car until the mode ends.
        mVehicle->setBraking(1.f, false);
        gearbox.setCurrentGear(Transmission::kNeutral, true);
        gearbox.setPauseTime(kGridPause);
        return;
    }
    applyGearRequest(gear);
    if (!gearbox.mAutoClutch) gearbox.setClutchState(1.f - clutch);
    // In automatic reverse the pedals trade places, so the brake pedal drives the car backwards
    // and the throttle pedal slows it. `throttleState` isn't swapped and keeps the driver's own
    // sign.
    if (gearbox.mAutoChange && gearbox.mAutoReverse && gearbox.mCurGear < 0) std::swap(engine, brake);
    mVehicle->mEngine.setThrottle(engine);
    gearbox.setThrottleState(throttleState);
    mVehicle->setBraking(brake, handbrake);
    mVehicle->setSteering(steer);
}

// An automatic shifter matches none of these cases, so its gear requests have no effect here.
void StandardInput::applyGearRequest(int gear) {
    Transmission& gearbox = mVehicle->mTransmission;
    if (mShifterType == MANUAL) gearbox.setCurrentGear(gear, false);
    if (mShifterType == SEQUENTIAL && gear > 0) gearbox.gearUp(false);
    if (mShifterType == SEQUENTIAL && gear < 0) gearbox.gearDown(false);
}

void StandardInput::saveState(VehicleState& state) const {
    // An input record already in the state is overwritten in place; one is created only if there
    // is none.
    VehicleState::InputState& saved = state.mInput ? *state.mInput : state.mInput.emplace(VehicleState::InputState{});
    saved.mEngine = mEngineInput;
    saved.mBrake = mBrakeInput;
    saved.mSteer = mSteerInput;
    saved.mClutch = mClutchInput;
    saved.mHandbrake = mHandBrakeInput;
    saved.mGearbox = mGearboxInput;
    saved.mThrottle = mThrottleState;
}

void StandardInput::loadState(const VehicleState& state) {
    // A state saved without inputs changes nothing and sends no command.
    if (!state.mInput) return;
    const VehicleState::InputState& saved = *state.mInput;
    mEngineInput = saved.mEngine;
    mBrakeInput = saved.mBrake;
    mSteerInput = saved.mSteer;
    mClutchInput = saved.mClutch;
    mHandBrakeInput = saved.mHandbrake;
    mGearboxInput = saved.mGearbox;
    mThrottleState = saved.mThrottle;
    applyFinalInputs();
}

void StandardInput::describe(SettingsArchive& archive) {
    // The strings are the keys in the settings file. Renaming one makes files that hold the old
    // key fail to load, because unknown names are rejected.
    archive.field("mEnabled", mEnabled);
    // The names must keep the order of the enumerators, since a value is written by its index in
    // this list.
    archive.field("mControllerType", mControllerType, {"KEYBOARD", "JOYSTICK", "WHEEL"});
    archive.field("mShifterType", mShifterType, {"AUTO", "SEQUENTIAL", "MANUAL"});

    archive.field("mUseRawAxis", mUseRawAxis);
    archive.field("mCombinedAxis", mCombinedAxis);
    archive.field("mVerticalAxis", mVerticalAxis);
    archive.field("mHorizontalAxis", mHorizontalAxis);
    archive.field("mThrottleAxis", mThrottleAxis);
    archive.field("mBrakeAxis", mBrakeAxis);
    archive.field("mLeftAxis", mLeftAxis);
    archive.field("mRightAxis", mRightAxis);
    archive.field("mClutchAxis", mClutchAxis);
    archive.field("mHandbrakeAxis", mHandbrakeAxis);
    archive.field("mShiftAxis", mShiftAxis);
    archive.field("mShift1Axis", mShift1Axis);
    archive.field("mShift2Axis", mShift2Axis);
    archive.field("mShift3Axis", mShift3Axis);
    archive.field("mShift4Axis", mShift4Axis);
    archive.field("mShift5Axis", mShift5Axis);
    archive.field("mShift6Axis", mShift6Axis);
    archive.field("mShiftRAxis", mShiftRAxis);

    archive.field("mSteerSensivity", mSteerSensivity);
    archive.field("mSteerSpeedCurve", mSteerSpeedCurve);
    archive.field("mSteerLimitCurve", mSteerLimitCurve);
    archive.field("mMaxSteerLockCurve", mMaxSteerLockCurve);
    archive.field("mSteerInputGravity", mSteerInputGravity);
    archive.field("mSteerRange", mSteerRange);
    archive.field("mSteerDeadzone", mSteerDeadzone);

    archive.field("mThrottleSensivity", mThrottleSensivity);
    archive.field("mThrottleRange", mThrottleRange);
    archive.field("mThrottleDeadzone", mThrottleDeadzone);
    archive.field("mThrottleEngagement", mThrottleEngagement);
    archive.field("mBrakingSensivity", mBrakingSensivity);
    archive.field("mBrakingRange", mBrakingRange);
    archive.field("mBrakingDeadzone", mBrakingDeadzone);
    archive.field("mBrakeEngagement", mBrakeEngagement);
    archive.field("mClutchSensivity", mClutchSensivity);
    archive.field("mClutchRange", mClutchRange);
    archive.field("mClutchDeadzone", mClutchDeadzone);
    archive.field("mClutchEngagement", mClutchEngagement);

    archive.field("mSteeringAssist", mSteeringAssist);
    archive.field("mSteeringAssistThresholdAngle", mSteeringAssistThresholdAngle);
    archive.field("mSteeringAssistThrottleOverride", mSteeringAssistThrottleOverride);
    archive.field("mSteeringAssistReleaseThrottle", mSteeringAssistReleaseThrottle);
    archive.field("mSteeringAssistReleaseThreshold", mSteeringAssistReleaseThreshold);
}

}  // namespace Durvane
