/*
 * Carries the engine's torque out to two wheels and the steering input to their angles.
 * preWheelupdate takes torque, gear ratio and clutch state from the vehicle's engine and
 * transmission and divides the result by differential type, using the feedback torque the wheels
 * hold at that moment. postWheelupdate then ties the wheel speeds together for a locked
 * differential. In the other direction, throughGears converts engine speeds to the wheels and
 * wheel torque to the engine.
 */
#include "game/vehicle/Axle.h"

#include "game/vehicle/SettingsArchive.h"
#include "game/vehicle/Vehicle.h"

namespace Durvane {
namespace {

/// A limited-slip differential sends at least this share to each wheel.
constexpr float kLeastShare = 0.1f;

/// The torque that a wheel can pass on. One in the air takes next to none.
float Capacity(const Wheel& wheel) {
    // With both wheels in the air the equal values still give an even split.
    return wheel.mHasContact ? wheel.mFeedbackTorque : 1.f;
}

// Caps the size of the torque and keeps its direction: with a capacity of 300, 500 becomes 300 and
// -500 becomes -300.
float LimitTo(float capacity, float torque, bool driving) {
    return driving ? std::min(torque, capacity) : std::max(torque, -capacity);
}

}  // namespace

void Axle::init(Vehicle& vehicle, int index) {
    // These are plain pointers into the vehicle, which must outlive the axle and stay at the same
    // address.
    mVehicle = &vehicle;
    mIndex = index;
    mEngine = &vehicle.mEngine;
    mTransmission = &vehicle.mTransmission;
    mWheelOptions.checkNoTireState();
    mWheelLeft.init(vehicle, *this);
    mWheelRight.init(vehicle, *this);
    initTelemetryWindow();
}

void Axle::reset() {
    mWheelOptions.reset();
    mHasHandbrake = false;
    mAckermanCoeff = 1.f;
    mAckermanReferenceIndex = 1;
    mTorqueShare = 0.5f;
    mDiffStrength = 0.25f;
    mMaxSteerAngle = mCamberAngle = mToeAngle = 0.f;
}

void Axle::applyWheelOptions() {
    mWheelLeft.refreshParameters(this);
    mWheelRight.refreshParameters(this);
}

void Axle::preWheelupdate(bool firstStep) {
    if (firstStep) steeringUpdate();
    // Torque is renewed on every call, unlike steering, because it follows the engine, the clutch
    // and the wheels' feedback.
    calculateAxleTorque();
}

void Axle::steeringUpdate() {
    if (!hasSteering()) return;
    // Both wheels start out parallel; applyAckermann then changes just one of them.
    mCurrentSteerLeft = mCurrentSteerRight = mTargetSteer;
    if (mTargetSteer != 0.f && mAckermanCoeff != 0.f) applyAckermann();
    mWheelLeft.mCurrentSteer = mCurrentSteerLeft;
    mWheelRight.mCurrentSteer = mCurrentSteerRight;
}

/// The outer wheel runs on a wider circle, and so turns less.
void Axle::applyAckermann() {
    const float turn = math::Sign(mTargetSteer);
    const auto isOuter = [&](const Wheel& wheel) { return math::Sign(wheel.getLocalHubPosition().x) != turn; };
    // With both hubs on the inner side there is no outer wheel to correct.
    if (!isOuter(mWheelLeft) && !isOuter(mWheelRight)) return;
    // An axle with a negative maximum steers against the turn, so the sign of its angle names the
    // wrong side and the choice is swapped.
    const bool left = isOuter(mWheelLeft) == (mMaxSteerAngle > 0.f);

    const float wheelbase = mVehicle->getAxleDistance(mIndex, mAckermanReferenceIndex);
    // For a wheelbase of 2.6 m, a track of 1.5 m and 30 degrees, the inner radius is about 4.5 m
    // and the outer angle about 23.4 degrees. A coefficient of 0.5 would leave the outer wheel at
    // about 26.7. The tiny term keeps the divisor off zero.
    const float innerRadius = wheelbase / (std::tan(std::abs(mTargetSteer) * math::kDegToRad) + Utility::kTiny);
    const float outerAngle = turn * std::atan2(wheelbase, getTrackWidth() + innerRadius) * math::kRadToDeg;
    (left ? mCurrentSteerLeft : mCurrentSteerRight) = math::Lerp(mTargetSteer, outerAngle, mAckermanCoeff);
}

void Axle::calculateAxleTorque() {
    // Cleared first, so that neutral or an open clutch leaves no old torque on the wheels.
    mLeftTorque = mRightTorque = 0.f;
    mAxleTorque = mTorqueShare * mEngine->mTorque * mTransmission->getTransmissionRatio() * mTransmission->mClutchState;
    if (mAxleTorque == 0.f) return;

    const bool driving = mAxleTorque > 0.f;
    const float left = Capacity(mWheelLeft);
    const float right = Capacity(mWheelRight);
    // An open differential gives both sides the same torque, held down by the weaker wheel. With
    // 700 Nm and capacities of 100 and 600, each wheel gets 100.
    const float open = LimitTo(std::min(left, right), mAxleTorque / 2.f, driving);
    const auto locked = [&](float capacity) {
        // A locked one divides by capacity: the same 700 Nm become 100 and 600. Two capacities of
        // zero would divide by zero, hence the even split.
        float share = left + right != 0.f ? capacity / (left + right) : 0.5f;
        if (mDifferentialType == DF_LSD) share = math::Clamp(share, kLeastShare, 1.f - kLeastShare);
        return LimitTo(capacity, mAxleTorque * share, driving);
    };

    switch (mDifferentialType) {
        case DF_OPEN: mLeftTorque = mRightTorque = open; break;
        case DF_LOCKED:
            mLeftTorque = locked(left);
            mRightTorque = locked(right);
            break;
        case DF_LSD:
            // Lies between the two results above: a strength of 0.25 gives 100 and 225 Nm in that
            // example.
            mLeftTorque = math::Lerp(open, locked(left), mDiffStrength);
            mRightTorque = math::Lerp(open, locked(right), mDiffStrength);
            break;
    }
}

void Axle::postWheelupdate() {
    if (mDifferentialType != DF_LOCKED) return;
    // The wheel with more feedback torque sets the speed for both; with equal torques neither
    // changes.
    if (mWheelLeft.mFeedbackTorque > mWheelRight.mFeedbackTorque) mWheelRight.mRealSpeed = mWheelLeft.mRealSpeed;
    if (mWheelLeft.mFeedbackTorque < mWheelRight.mFeedbackTorque) mWheelLeft.mRealSpeed = mWheelRight.mRealSpeed;
}

float Axle::throughGears(float value) const {
    // An undriven axle or neutral gives 0 and avoids dividing by a zero ratio. At a ratio of 10,
    // 3000 rpm of the engine are 300 at the wheels, and 600 Nm of feedback are 60 at the engine.
    if (mTorqueShare <= 0.f) return 0.f;
    const float ratio = mTransmission->getTransmissionRatio();
    return ratio != 0.f ? value / ratio : 0.f;
}

float Axle::getCurRpm() const {
    return throughGears(mEngine->mRpm);
}

float Axle::getMaxRpm() const {
    return throughGears(mEngine->mLimitRpm);
}

float Axle::getFeedbackTorque() const {
    return throughGears(mWheelLeft.mFeedbackTorque + mWheelRight.mFeedbackTorque);
}

float Axle::getDrivetrainFriction() const {
    // Relies on the torque from the latest calculateAxleTorque, so an axle that passes none adds
    // no friction.
    return mAxleTorque != 0.f ? mVehicle->mDrivetrainFriction * mTransmission->mClutchState : 0.f;
}

void Axle::setTargetSteer(float input) {
    if (hasSteering()) mTargetSteer = mMaxSteerAngle * input;
}

float Axle::getCurrentSteering() const {
    // A positive sum means that the right wheel is the inner one.
    return mCurrentSteerLeft + mCurrentSteerRight > 0.f ? mCurrentSteerRight : mCurrentSteerLeft;
}

Vec3 Axle::getLocalCenter() const {
    return (mWheelLeft.getLocalHubPosition() + mWheelRight.getLocalHubPosition()) / 2.f;
}

Vec3 Axle::getGlobalCenter() const {
    return (mWheelLeft.getHubPosition() + mWheelRight.getHubPosition()) / 2.f;
}

float Axle::getTrackWidth() const {
    return std::abs(mWheelLeft.getLocalHubPosition().x - mWheelRight.getLocalHubPosition().x);
}

void Axle::saveState(VehicleState& state) const {
    // Axle torques are left out, as calculateAxleTorque works them out afresh.
    mWheelLeft.saveState(state);
    mWheelRight.saveState(state);
}

void Axle::loadState(const VehicleState& state) {
    mWheelLeft.loadState(state);
    mWheelRight.loadState(state);
}

void Axle::describe(SettingsArchive& archive) {
    // The names stand in the order of the enum's values.
    archive.field("mDifferentialType", mDifferentialType, {"DF_OPEN", "DF_LOCKED", "DF_LSD"});
    archive.part("mWheelOptions", mWheelOptions);
    archive.field("mTorqueShare", mTorqueShare);
    archive.field("mMaxSteerAngle", mMaxSteerAngle);
    archive.field("mAckermanCoeff", mAckermanCoeff);
    archive.field("mAckermanReferenceIndex", mAckermanReferenceIndex);
    archive.field("mHasHandbrake", mHasHandbrake);
    archive.field("mDiffStrength", mDiffStrength);
    archive.field("mCamberAngle", mCamberAngle);
    archive.field("mToeAngle", mToeAngle);
}

}  // namespace Durvane
