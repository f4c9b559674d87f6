/*
 * Advances the engine's speed and works out the torque that the axles read. myFixedUpdate applies
 * rev matching, then inertia and friction, and finally renews the torque from the throttle.
 * setFeedback pulls the speed towards the wheels through the clutch, and its stored wheel speed
 * also shapes engine braking.
 */
#include "game/vehicle/Engine.h"

#include "game/vehicle/SettingsArchive.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/VehicleState.h"

namespace Durvane {

void Engine::init(Vehicle& vehicle) {
    // The fallback has to be in place before the peak is searched for.
    if (mTorqueCurve.IsEmpty()) mTorqueCurve = {{0, 0}, {1000, 75}, {4000, 150}, {6000, 100}};
    mVehicle = &vehicle;
    mTransmission = &vehicle.mTransmission;
    resetRpm();
    calculatePeakTorqueRpm();
    initTelemetryWindow();
}

void Engine::calculatePeakTorqueRpm() {
    mPeakTorqueRpm = mIdleRpm;
    float peak = 0.f;
    for (int step = 0, last = math::FloorToInt(mLimitRpm - mIdleRpm); step <= last; ++step) {
        const float rpm = mIdleRpm + static_cast<float>(step);
        const float torque = mTorqueCurve.Evaluate(rpm);
        // Equal torques keep the lowest rpm, and an empty range leaves the idle speed.
        if (torque <= peak) continue;
        peak = torque;
        mPeakTorqueRpm = rpm;
    }
}

void Engine::myFixedUpdate(float dt) {
    if (mMatchTime > 0.f) {
        // The last step lands on the target instead of overshooting. From 3000 to 5000 rpm in 0.2
        // s, a step of 0.02 s adds 200.
        mRpm = dt > mMatchTime ? mMatchRpm : mRpm + mMatchDelta * dt;
        mMatchTime -= dt;
    }
    const float friction = (mRunning ? getRpmRatio() : 1.f) * mFrictionTorque;
    // Runs before mTorque is renewed, and so uses the previous step's torque.
    spin(dt, friction);
    // The limiter only stops the revs from rising: the axles keep their torque.
    const float torque = mThrottle > 0.f ? mThrottle * mTorqueCurve.Evaluate(mRpm) : brakingTorque(friction);
    mTorque = torque * mTorqueScale;
}

void Engine::spin(float dt, float friction) {
    const float net = mThrottle > 0.f && !isLimiterOn() ? mTorque - friction : -friction;
    // A net 100 Nm on an inertia of 0.25 for 0.01 s adds 4 rad/s, about 38 rpm.
    const float change = net / mEngineInertia * dt * Utility::rads2Rpm;
    if (mMatchTime <= 0.f) mRpm += change;
    // Takes the loss back, so friction cannot pull a running engine below idle.
    if (mRunning && change < 0.f && mRpm < mIdleRpm) mRpm -= change;

    // Must come before the clamp, which would hide the overshoot.
    if (mRpm > mLimitRpm) mLimiter = mLimiterTime / 1000.f;
    mRpm = math::Clamp(mRpm, 0.f, mLimitRpm);
    if (isLimiterOn()) mLimiter -= dt;
}

/// Fades as the driven wheels slow below idle speed, and turns round with them.
float Engine::brakingTorque(float friction) const {
    const bool coupled = mTransmission->mCurGear != 0 && mTransmission->mClutchState != 0.f && mFeedbackRpm != 0.f;
    // At half the idle speed, 50 Nm of friction brakes with 25; wheels turning backwards flip the
    // sign.
    return coupled ? -friction * math::Clamp(mFeedbackRpm / mIdleRpm, -1.f, 1.f) : -friction;
}

void Engine::setFeedback(float dt, float rpm, float torque) {
    // Stored even when the pull is skipped, since brakingTorque reads it.
    mFeedbackRpm = rpm;
    if (isLimiterOn() || mMatchTime > 0.f) return;

    const float clutch = mTransmission->mClutchState;
    // The clamp keeps slow wheels from dragging a running engine under idle.
    const float gap = math::Clamp(rpm, mRunning ? mIdleRpm : 0.f, mLimitRpm) - mRpm;
    const float step = std::abs(clutch * torque) / mEngineInertia * dt * Utility::rads2Rpm;
    // Limits the pull to the gap: with a gap of 400, a step of 600 and half clutch, the speed
    // moves by 200.
    mRpm += step > std::abs(gap) ? clutch * gap : step * math::SignOrZero(gap);
}

void Engine::setThrottle(float pedal) {
    mThrottle = mRunning ? pedal : 0.f;
    // The vehicle is null until init has run.
    if (mThrottle != 0.f && mVehicle) mVehicle->wakeUp();
}

void Engine::setEngineRunning(bool running) {
    mRunning = running;
    mThrottle = 0.f;
}

void Engine::setRevMatching(float time, float rpm) {
    // An immediate change skips the clamp below; spin limits the speed at the next step.
    if (time <= 0.f) return setRpm(rpm);
    mMatchRpm = math::Clamp(rpm, mIdleRpm, mLimitRpm);
    mMatchTime = time;
    mMatchDelta = (mMatchRpm - mRpm) / time;
}

void Engine::saveState(VehicleState& state) const {
    state.mRpm = mRpm;
    state.mLimiter = mLimiter;
    state.mFeedbackRpm = mFeedbackRpm;
}

void Engine::loadState(const VehicleState& state) {
    mRpm = state.mRpm;
    mLimiter = state.mLimiter;
    mFeedbackRpm = state.mFeedbackRpm;
}

void Engine::describe(SettingsArchive& archive) {
    archive.field("mTorqueCurve", mTorqueCurve);
    archive.field("mTorqueScale", mTorqueScale);
    archive.field("mFrictionTorque", mFrictionTorque);
    archive.field("mIdleRpm", mIdleRpm);
    archive.field("mLimitRpm", mLimitRpm);
    archive.field("mLimiterTime", mLimiterTime);
    archive.field("mEngineInertia", mEngineInertia);
}

}  // namespace Durvane
