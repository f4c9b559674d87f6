/*
 * Turns the outcome of the sub-steps into corrections. Hard contacts act on the body at once, as
 * impulses, while ESP, the anti-roll bars and the turbo leave values on the wheels' braking, the
 * spring factors and the engine's torque scale for other code to read. ESP and the anti-roll bars
 * need exactly two axles, front first. The turbo carries its spool amount from one step to the
 * next, and its sounds are optional.
 */
#include "engine/audio/AudioSource.h"
#include "game/vehicle/Vehicle.h"

namespace Durvane {
namespace {

using Utility::kPercent;

/// The share of a bottomed-out wheel's overlap that one step pushes back out.
constexpr float kOverlapRecovery = 0.2f;
constexpr float kFullEspSpeed = 10.f;  ///< m/s

constexpr float kAudibleSpool = 0.05f;
constexpr float kBlowOffFrom = 0.3f;
constexpr float kBlowOffTo = 0.15f;
constexpr float kBlowOffPause = 0.5f;  ///< s

/// Brakes one wheel when `angle` is beyond the dead band either way. True when it did.
bool BrakeAgainst(float angle, float deadBand, float brakingPerDegree, float cap, Wheel& ifNegative,
                  Wheel& ifPositive) {
    // Inside the band, or exactly on its edge, neither wheel's braking is touched.
    if (std::abs(angle) <= deadBand) return false;
    (angle < 0.f ? ifNegative : ifPositive).mBraking = std::min(std::abs(angle) * brakingPerDegree, cap);
    return true;
}

void Stiffen(Axle& axle, float power) {
    if (power <= 0.f) return;
    // Compression ratios of 0.6 left and 0.4 right at 50 % power give 0.1, so the factors become
    // 1.1 and 0.9. Their sum stays 2, which moves stiffness towards the more compressed side
    // without adding any overall.
    const float difference = power * kPercent * (axle.mWheelLeft.mCompressRatio - axle.mWheelRight.mCompressRatio);
    axle.mWheelLeft.mSpringCoeff = 1.f + difference;
    axle.mWheelRight.mSpringCoeff = 1.f - difference;
}

AudioSource& AddTurboSource(Object& car, AudioClipPtr clip, float volume) {
    auto& source = car.Add<AudioSource>();
    source.clip = std::move(clip);
    source.volume = volume;
    source.spatial = true;
    source.minDistance = 3.f;
    source.maxDistance = 50.f;
    return source;
}

}  // namespace

void Vehicle::handleHardContacts(float dt) {
    if (mHardContactScale <= 0.f) return;
    forEachWheel([&](const Wheel& wheel) {
        // A negative length is the overlap left once the suspension has run out of travel.
        if (wheel.mCompressedLength >= 0.f) return;
        const Vec3 point = wheel.mRayHit.point;
        const Vec3 normal = wheel.mRayHit.normal;
        const Vec3 lever =
            mBody->GetPose().InverseTransformDirection(math::Cross(point - mBody->WorldCenterOfMass(), normal));
        // The mass the body shows at this point along the normal: the further the normal passes
        // from the centre of mass, the more the push turns the body and the less mass resists it.
        // The lever is in body axes because localIIT is.
        const float effectiveMass = 1.f / (1.f / mMass + math::Dot(lever, localIIT * lever));
        // An overlap of 0.05 m at a step of 0.02 s asks for 0.2 / 0.02 * 0.05 = 0.5 m/s away from
        // the ground.
        const float wanted = -kOverlapRecovery / dt * wheel.mCompressedLength;
        const float missing = wanted - math::Dot(mBody->VelocityAt(point), normal);
        // A body already leaving faster than that gives a negative value; the clamp to 0 keeps the
        // contact from pulling it back down.
        mBody->AddForceAt(normal * std::max(effectiveMass * mHardContactScale * missing, 0.f), point, Push::Impulse);
    });
}

/// The input stage overwrites this braking before the next sub-step, so on a driven car ESP only lights its lamp.
void Vehicle::updateESP() {
    // Cleared before the early return, so that a reversing car doesn't keep the flags of an
    // earlier step.
    mEspActive = mUnderSteering = mOverSteering = false;
    if (getAxleCount() != 2 || !mAxleList[0].hasSteering() || getForwardSpeed() < 0.f) return;

    Axle& front = mAxleList[0];
    Axle& rear = mAxleList[1];
    const float speedShare = std::min(getVelocitySize() / kFullEspSpeed, 1.f);
    // With 40 degrees of lock, 50 % assist and 5 m/s, a 24 degree slide brakes by 0.5 * 0.01 / 40
    // * 50 * 24 = 0.15.
    const float perDegree = speedShare * kPercent / front.mMaxSteerAngle;
    mOverSteering =
        mOverSteerAssist > 0.f && BrakeAgainst(getSteerDeltaAngle(false), mMinOverSteerAngle,
                                               perDegree * mOverSteerAssist, 1.f, front.mWheelRight, front.mWheelLeft);
    // Works on the rear wheels and oversteer on the front ones, so both can act in one step
    // without overwriting each other.
    mUnderSteering = mUnderSteerAssist > 0.f &&
                     BrakeAgainst(getSteerDeltaAngle(true), mMinUnderSteerAngle, perDegree * mUnderSteerAssist,
                                  speedShare, rear.mWheelLeft, rear.mWheelRight);
    mEspActive = mOverSteering || mUnderSteering;
}

void Vehicle::updateAntiRollBar() {
    if (getAxleCount() != 2) return;
    Stiffen(mAxleList[0], mFrontAntiRollPower);
    Stiffen(mAxleList[1], mRearAntiRollPower);
}

void Vehicle::initTurboAudio() {
    if (!mUseTurbo) return;
    if (mTurboSpoolClip) {
        mTurboSpoolSource = AddTurboSource(GetObject(), mTurboSpoolClip, 0.f);
        mTurboSpoolSource->loop = true;
    }
    if (mBlowOffClip) mBlowOffSource = AddTurboSource(GetObject(), mBlowOffClip, mTurboVolume);
}

void Vehicle::updateTurboAndLimiter(float dt) {
    // Read once only, because the last line overwrites the engine's scale; reading it again would
    // compound the boost at each step.
    if (!std::exchange(mBaseTorqueScaleCaptured, true)) mBaseTorqueScale = mEngine.mTorqueScale;
    if (mUseTurbo) updateTurbo(dt);
    const float boost = mUseTurbo ? math::Lerp(1.f, mTurboBoostAmount, mSpoolAmount) : 1.f;
    const float nitro = nitroMultiplier ? nitroMultiplier() : 1.f;
    // Half spool with a boost of 1.3 gives 1.15; a nitro factor of 1.2 on a base of 1 makes that
    // 1.38.
    mEngine.mTorqueScale = nitro * (boost * mBaseTorqueScale);
}

void Vehicle::updateTurbo(float dt) {
    const bool spooling = mEngine.mThrottle > mThrottleThreshold;
    mPrevSpoolAmount = mSpoolAmount;
    // Closes a share of the remaining gap: at 1.5 per second and 0.02 s, 3 %, so from rest 0.03,
    // then 0.0591.
    mSpoolAmount = math::Lerp(mSpoolAmount, spooling ? 1.f : 0.f, (spooling ? mSpoolUpRate : mSpoolDownRate) * dt);

    if (mBlowOffCooldown > 0.f) mBlowOffCooldown -= dt;
    if (mPrevSpoolAmount > kBlowOffFrom && mSpoolAmount < kBlowOffTo && mBlowOffCooldown <= 0.f) {
        mBlowOffCooldown = kBlowOffPause;
        if (mBlowOffSource) {
            mBlowOffSource->volume = mTurboVolume;
            mBlowOffSource->Play();
        }
    }

    if (!mTurboSpoolSource) return;
    // The spool nears 0 without quite reaching it, so a threshold has to end the loop.
    if (mSpoolAmount <= kAudibleSpool) return mTurboSpoolSource->Stop();
    mTurboSpoolSource->volume = mSpoolAmount * mTurboVolume;
    mTurboSpoolSource->pitch = mSpoolAmount + 0.5f;
    if (!mTurboSpoolSource->IsPlaying()) mTurboSpoolSource->Play();
}

}  // namespace Durvane
