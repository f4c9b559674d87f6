/*
 * Turns the wheel and works out the tyre's force and moments, once a sub-step. `updateTraction`
 * runs a fixed chain of torque, wheel speed, slip, tyre model and forces, in which later steps
 * read the fields that earlier ones set. The grip that limits the wheel's speed is the one left by
 * the tyre's last evaluation, since the model runs later in the chain. The tyre's combine mode
 * then decides how the forces along and across the wheel share the grip. `tireMoments` reads the
 * finished forces, so it comes last.
 */
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/Wheel.h"
#include "game/vehicle/tires/Tire.h"

namespace Durvane {
namespace {

using math::SignOrZero;

constexpr float kMaxSlipAngle = 1.4922565f;  ///< radians
constexpr float kGripFactor = 2.f;           ///< on what the tyre model gives
constexpr float kRollingFriction = 0.1f;
constexpr float kAirBrakeRate = 10.f;  ///< 1/s
constexpr float kAboveIdle = 10.f;     ///< rpm
/// What is left of a wheel's slip under a full-strength assist.
constexpr float kLeastSlipShare = 0.001f;
constexpr float kBrakingMomentShare = 0.3f;

/// Gives a slip the combined length, as a multiple of its peak. None stays none, even when the length is infinite.
float AtCombinedLength(float slip, float length, float peak) {
    // A slip of -0.05 with a peak of 0.1 and a length of 1.5 becomes -0.15.
    return slip == 0.f ? 0.f : length * math::Sign(slip) * peak;
}

}  // namespace

Vec3 Wheel::updateTraction(float dts) {
    updateWheelTorque();
    updateWheelSpeed(dts);
    updateSlip();
    evaluateTire();
    updateFrictionForces(dts);

    Vec3 friction;
    switch (mTire->mCombineMode) {
        case Tire::ForceCombineMode::GRIP: friction = combinePOR(); break;
        case Tire::ForceCombineMode::SIMPLE: friction = combineLegacy(); break;
        default: friction = combineSum();
    }
    // Only what others read of the forces fades at a crawl; the car still gets them in full.
    if (const float sticky = mVehicle->mStickyTireState; sticky < 1.f) {
        mLateralForce *= sticky;
        if (isHeld()) mLongitudinalForce *= sticky;
    }
    return friction;
}

bool Wheel::isHeld() const {
    return mBraking > 0.f || mVehicle->mHandbrakeOn;
}

/// The drive torque is divided by the radius and the brake torque is not, and their sum later acts as a force. Every
/// car is tuned to that.
void Wheel::updateWheelTorque() {
    const Vehicle& car = *mVehicle;
    // A still wheel takes its direction from the car's motion, so the brake torque also holds a
    // locked wheel; with both at rest there is nothing to oppose and that torque is zero.
    const float direction = SignOrZero(mRealSpeed != 0.f ? mRealSpeed : mLocalVelocity.z);
    const bool braking = mBraking > 0.f;
    const float drive = mAxle->getTorque(*this) / mRadius;

    mHandbrakeActive = braking && car.mHandbrakeOn && mAxle->mHasHandbrake;
    mABSActive =
        braking && !mHandbrakeActive && mHasContact && car.mABS > 0.f && car.mMinAbsSpeed <= std::abs(getKMHSpeed());
    mASRActive = drive != 0.f && mHasContact && car.mEngine.mThrottle != 0.f && car.mASR > 0.f;

    const float friction =
        mAxle->getDrivetrainFriction() + car.mRollingResistanceCoeff * kRollingFriction * std::abs(mRealSpeed);
    mBrakeTorque = -((braking ? mBraking * mMaxBrakeTorque : 0.f) + friction) * direction;
    mWheelTorque = drive + mBrakeTorque;
}

void Wheel::updateWheelSpeed(float dts) {
    const Vehicle& car = *mVehicle;
    const float wheelInertia = car.mDrivetrainInertia + 0.5f * mMass * mRadius * mRadius;
    const float engineInertia = car.mEngine.mEngineInertia * car.mTransmission.getTransmissionRatio();
    const float coupledInertia = wheelInertia + std::abs(engineInertia * mAxle->mTorqueShare / mRadius);
    const float grip = mRadius * std::abs(mLngFrictionForce);

    if (mHasContact) {
        const float gap = car.mSimCoeff * (getGroundSpeed() - mRealSpeed);
        // Ground that speeds the wheel up in the way it turns moves the wheel's inertia alone;
        // slowing it also works on the engine's share. The step is capped at the gap: 300 Nm on an
        // inertia of 0.5 for 0.005 s changes the speed by 3 rad/s at most.
        const float inertia = math::Sign(gap) == math::Sign(mRealSpeed) ? wheelInertia : coupledInertia;
        mRealSpeed += math::Sign(gap) * std::min(grip / inertia * dts, std::abs(gap));
    } else if (spinInAir(dts)) {
        return;
    }

    // Comes before the excess torque, which may cancel the slip set here once the wheel reaches
    // its limit.
    updateOptimumSlip();
    if (const float excess = std::abs(mWheelTorque) - grip; excess > 0.f) {
        slipUnderExcessTorque(excess, wheelInertia, coupledInertia, dts);
    } else {
        mABSActive = mASRActive = false;
    }
    if (hasDrive()) applyRpmLimit(dts);
}

/// True when the drivetrain or the brake has decided the speed.
bool Wheel::spinInAir(float dts) {
    if (mAxle->getTorque(*this) == 0.f) return false;
    if (mBraking > 0.f) {
        mRealSpeed = math::Lerp(mRealSpeed, 0.f, kAirBrakeRate * dts);
        return true;
    }
    if (mVehicle->mEngine.mRpm <= mVehicle->mEngine.mIdleRpm + kAboveIdle) return false;
    mRealSpeed = mAxle->getCurRpm() * Utility::rpm2Rads;
    return true;
}

// The state belongs to the car, so its wheels share it, and an active assist passes on the
// greatest value. At 20 m/s and a peak ratio of 0.1, a full state asks for 2 m/s of slip in the
// direction of the torque.
void Wheel::updateOptimumSlip() {
    Vehicle& car = *mVehicle;
    if (mABSActive || mASRActive)
        car.setOptimumSlipState(std::max({car.mOptimumSlipState, car.getASR(), car.getABS()}));
    const float peakSlip = std::abs(mLocalVelocity.z) * mTire->mMaxLongitudinalForceSlip;
    mLngSlipOverride = math::Sign(mWheelTorque) * peakSlip * math::Clamp01(car.mOptimumSlipState);
}

/// Spins or locks the wheel with the torque that the tyre cannot take.
void Wheel::slipUnderExcessTorque(float excess, float wheelInertia, float coupledInertia, float dts) {
    const Vehicle& car = *mVehicle;
    const float direction = SignOrZero(mWheelTorque);
    const bool driven = direction != SignOrZero(mBrakeTorque);
    const float target = driven ? mAxle->getCurRpm() * Utility::rpm2Rads : 0.f;
    // Drive may carry the wheel up to the axle's speed, a brake only to a stop; a wheel already
    // beyond that mark is not pulled back. Braking from 30 rad/s, the limit is min(0, 30), so 0.
    const float limit = direction > 0.f ? std::max(target, mRealSpeed) : std::min(target, mRealSpeed);
    float change = excess * direction * dts / (driven || mBraking > 0.f ? wheelInertia : coupledInertia);

    bool& assistActive = driven ? mASRActive : mABSActive;
    // Kept because the flag behind the reference is rewritten to tell whether the change is large
    // enough for the assist to act.
    const bool assisted = assistActive;
    const float strength = driven ? car.getASR() : car.getABS();
    const float peakSlip = std::abs(mLocalVelocity.z) * mTire->mMaxLongitudinalForceSlip;
    assistActive = assisted && std::abs(change * strength) > peakSlip;

    if (driven && car.mEngine.mThrottle == 0.f && std::abs(mRealSpeed) < 1.f) {
        change *= kLeastSlipShare;
    } else if (assisted) {
        change *= std::max(1.f - strength, kLeastSlipShare);
    } else if (!driven && mHandbrakeActive) {
        change *= car.mHandBrakePower;
    }

    mRealSpeed += change;
    // The sign of the change lets one test serve both directions. Once the limit is passed, the
    // wheel is held there and the slip set for the assists gives way to the real one.
    if ((mRealSpeed - limit) * SignOrZero(change) <= 0.f) return;
    mRealSpeed = limit;
    mLngSlipOverride = 0.f;
}

void Wheel::applyRpmLimit(float dts) {
    const float limit = mVehicle->getWheelSpeedLimitKMH();
    if (limit == 0.f) return;
    const float clutch = math::Clamp01(mVehicle->mTransmission.mClutchState);
    const float speed = getKMHSpeed();
    if (math::Sign(speed) != math::Sign(limit)) {
        if (!mVehicle->mAllowReverse) mRealSpeed = math::Lerp(mRealSpeed, 0.f, clutch);
    } else if (std::abs(speed) > std::abs(limit)) {
        // The clutch state sets how firmly the limit holds: at 120 km/h with a limit of 100, a
        // state of 0.5 gives 110 and 1 gives 100.
        mRealSpeed = math::Lerp(speed, limit, clutch) / mWheelRPMToKMH * Utility::rpm2Rads;
    }

    mSpeedOverflow = 0.f;
    const float groundSpeed = std::abs(mLocalVelocity.z) * Utility::ms2kmh;
    if (!mHasContact || groundSpeed <= dts) return;
    if (math::Sign(mLocalVelocity.z) == math::Sign(limit)) {
        // Grows over the first 1 km/h beyond the limit: with a clutch state of 1, 100.5 against
        // 100 gives 0.5, and from 101 on it is 1.
        mSpeedOverflow = clutch * math::Clamp01(groundSpeed - std::abs(limit));
    } else if (!mVehicle->mAllowReverse) {
        mSpeedOverflow = clutch;
    }
}

void Wheel::updateSlip() {
    mLateralSlip = mHasContact ? -mLocalVelocity.x : 0.f;
    // 84 rad/s on a radius of 0.25 is 21 m/s, which over ground passing at 20 gives a slip of 1
    // and a ratio of 0.05; a locked wheel gets -20 and -1.
    mLongitudinalSlip = mHasContact ? mRealSpeed * mRadius - mLocalVelocity.z : 0.f;
    if (std::abs(mLngSlipOverride) > std::abs(mLongitudinalSlip)) mLongitudinalSlip = mLngSlipOverride;

    const float speed = std::abs(mLocalVelocity.z) + Utility::kTiny;
    float ratio = mLongitudinalSlip / speed;
    float angle = std::atan(mLocalVelocity.x / speed);
    if (mTire->mCombineMode == Tire::ForceCombineMode::GRIP) {
        const float peakRatio = mTire->mMaxLongitudinalForceSlip + Utility::kTiny;
        const float peakAngle = mTire->mMaxLateralForceAngle + Utility::kTiny;
        mS = std::abs(ratio / peakRatio);
        mA = std::abs(angle / peakAngle);
        // Shares of 0.6 and 0.8 combine to 1, so the tyre is evaluated with both slips at their
        // peaks, and `combinePOR` later scales the two forces by 0.6 and 0.8.
        mP = std::sqrt(mS * mS + mA * mA);
        ratio = AtCombinedLength(ratio, mP, peakRatio);
        angle = AtCombinedLength(angle, mP, peakAngle);
    }
    mSlipRatio = math::Clamp(ratio, -1.f, 1.f);
    mSlipAngle = math::Clamp(angle, -kMaxSlipAngle, kMaxSlipAngle);
}

void Wheel::evaluateTire() {
    // A wheel that rolls freely has all its grip to spare.
    if (mSlipRatio == 0.f) mSlipRatio = mTire->mMaxLongitudinalForceSlip;
    mTire->calculate(tireTerms.of(mTire), mCurrentLoad, mSlipRatio, mSlipAngle, mCamberAngle * math::kDegToRad,
                     mPressure, mRadius, mLocalVelocity.z);
    // The wheels of an axle share one tyre model, which keeps its results in its own members, so
    // they are copied out before another wheel calculates.
    mLatFrictionForce = mTire->mLateralForce * mLatFriction * mFrictionFactor * kGripFactor;
    mLngFrictionForce = mTire->mLongitudinalForce * mLngFriction * mFrictionFactor * kGripFactor;
    mCombinedTorque = mTire->mCombinedTorque;
}

void Wheel::updateFrictionForces(float dts) {
    if (!mHasContact) {
        mLateralForce = mLongitudinalForce = math::kZero;
        mFeedbackTorque = std::abs(mWheelTorque);
        return;
    }
    // Times a slip speed, the force that would end that slip within one fixed step.
    const float stopping = mCurrentLoad / Utility::gravitySize / dts * mVehicle->mSimCoeff;
    const float sideGrip = std::abs(mLatFrictionForce);
    // Small slips get just the force that ends them, large ones the whole grip. The slip is
    // already the negative of the sideways speed, so the force opposes the motion.
    mLateralForce = right * (math::Clamp(stopping * mLateralSlip, -sideGrip, sideGrip) * mLatScale);

    const float grip = std::abs(mLngFrictionForce);
    float push = math::Clamp(mWheelTorque, -grip, grip);
    const float speed = std::abs(getKMHSpeed());
    if (hasDrive() && SignOrZero(mWheelTorque) != SignOrZero(mLngFrictionForce) && speed > 1.f) {
        // The faster a wheel turns, the less slip it takes for the tyre's own force to win over the torque.
        const float sliding = 1.f - 0.9f * std::min(speed * 0.01f, 1.f);
        if (std::abs(mSlipRatio) > sliding) push = mLngFrictionForce;
    }
    if (mSpeedOverflow > 0.f) push = mSpeedOverflow * grip * SignOrZero(-mLocalVelocity.z);

    if (mBraking > 0.f) {
        mFeedbackTorque = (grip + std::abs(push)) * mRadius;
        // The brake force follows the slip, with the torque's push only as its ceiling, so it
        // fades as the slip does. The feedback is taken first because `push` is overwritten here.
        push = math::Clamp(stopping * mLongitudinalSlip, -std::abs(push), std::abs(push));
    } else {
        mFeedbackTorque = mRadius * std::max(grip, mFrictionFactor * mCurrentLoad);
    }
    mLongitudinalForce = forward * (push * mLngScale);
}

Vec3 Wheel::combinePOR() {
    // Without slip, or with an infinite length, the shares would divide zero by zero or infinity
    // by infinity, so both forces pass whole.
    if (mP == 0.f || std::isinf(mP)) mP = mS = mA = 1.f;
    return mLongitudinalForce * (mS / mP) + mLateralForce * (mA / mP);
}

Vec3 Wheel::combineLegacy() {
    const float longitudinal = math::Length(mLongitudinalForce);
    if (longitudinal > 0.f && mCurrentLoad > 0.f) {
        const float used = longitudinal / (mTire->mMaxLongitudinalForce * mFrictionFactor * mLngFriction * kGripFactor);
        // With 0.6 of the longitudinal peak used, the side force keeps sqrt(1 - 0.36), or 0.8, of
        // itself.
        if (const float left = 1.f - used * used; left > 0.f) mLateralForce *= std::sqrt(left);
    }
    return combineSum();
}

Vec3 Wheel::tireMoments() const {
    if (mRollScale == 0.f && mAlignScale == 0.f && mOverturnScale == 0.f) return math::kZero;
    const float share = mBraking > 0.f ? kBrakingMomentShare : 1.f;
    // The longitudinal force acts on a lever of one radius and turns against the wheel's torque;
    // while braking, 0.3 of it counts.
    const float reaction = mRadius * math::Length(mLongitudinalForce) * -SignOrZero(mWheelTorque) * share;
    // The rolling resistance turns with the wheel; a still wheel keeps the tyre's own sign.
    const float rolling = mRealSpeed != 0.f ? std::abs(mCombinedTorque.x) * SignOrZero(mRealSpeed) : mCombinedTorque.x;
    const float roll = rolling + reaction;
    const Vec3 moments(roll * mRollScale, -mAlignScale * mCombinedTorque.y, -mOverturnScale * mCombinedTorque.z);
    return steerRotation() * hub.TransformDirection(moments);
}

}  // namespace Durvane
