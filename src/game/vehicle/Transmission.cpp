/*
 * Carries out gear changes as timed shifts. A shift opens the clutch and leaves `mCurGear` in
 * neutral while `myFixedUpdate` runs down `mPauseTime`; then `mNextGear` is engaged and an
 * automatic clutch closes step by step. The automatic box compares speeds with limits taken from
 * `mMaxSpeeds`, which `refreshParameters` fills. `init` has to come before stepping or shifting,
 * since both use `mVehicle` without a check.
 */
#include "game/vehicle/Transmission.h"

#include "game/vehicle/SettingsArchive.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/VehicleState.h"

namespace Durvane {
namespace {

/// Slower than this many km/h, the box may change between first and reverse.
constexpr float kStandstill = 1.f;

}  // namespace

void Transmission::init(Vehicle& vehicle) {
    if (mGearRatios.empty()) mGearRatios = {5.f, 3.f};
    if (mAutoChange) mCurGear = mNextGear = 1;
    mVehicle = &vehicle;
    refreshParameters();
    initTelemetryWindow();
}

void Transmission::refreshParameters(Vehicle* vehicle) {
    mMaxGear = static_cast<int>(mGearRatios.size()) - 1;
    mMaxSpeeds.assign(mGearRatios.size(), 0.f);
    if (mVehicle) vehicle = mVehicle;
    if (!vehicle) return;
    for (int index = 0; index <= mMaxGear; ++index) {
        // With a limit of 6000 rpm, a gear ratio of 4, a final ratio of 3 and 0.12 km/h per wheel
        // rpm, the slot gets 6000 / 12 * 0.12 = 60 km/h.
        const float ratio = getGearRatio(index == mMaxGear ? kReverse : index + 1) * mFinalGearRatio;
        mMaxSpeeds[index] = vehicle->mEngine.mLimitRpm / ratio * vehicle->getMaxWheelRPMToKMH();
    }
}

void Transmission::setGearCount(int count) {
    // The count includes reverse, so 6 makes a five-speed box.
    mGearRatios.assign(std::max(count, 0), 0.f);
}

void Transmission::myFixedUpdate(float dt) {
    // The step that uses up the pause still returns here. With 0.1 s left and steps of 0.03 s,
    // four steps count down and the fifth engages the gear.
    if (isChanging()) {
        mPauseTime = std::max(mPauseTime - dt, 0.f);
        return;
    }
    if (mCurGear != mNextGear) {
        gearChanged(mCurGear, mNextGear);
        mCurGear = mNextGear;
    }
    updateClutchState(dt);
    updateShiftSpeeds();
    if (mAutoChange) shiftAutomatically();
}

float Transmission::topSpeed(int gear) const {
    return gear >= 1 && gear <= std::ssize(mMaxSpeeds) ? mMaxSpeeds[gear - 1] : 0.f;
}

void Transmission::updateShiftSpeeds() {
    if (mCurGear < kNeutral) {
        mUpSpeed = 0.f;
        mDownSpeed = -math::kInfinity;
        return;
    }
    // The infinite limit keeps the top gear from shifting up. With top speeds of 50 and 90 km/h in
    // first and second and the default percentages, first shifts up above 45 and second drops back
    // below 40, so the box does not hunt between them.
    const bool canGoUp = mCurGear >= 1 && mCurGear < mMaxGear;
    mUpSpeed = canGoUp ? topSpeed(mCurGear) * mGearUpRatio * Utility::kPercent : math::kInfinity;
    mDownSpeed = topSpeed(mCurGear - 1) * mGearDownRatio * Utility::kPercent;
}

void Transmission::shiftAutomatically() {
    if (mCurGear == kNeutral) return gearUp(true);

    const float wheels = mVehicle->getMinWheelKMHSpeed(true);
    const float car = mVehicle->getKMHSpeed();
    // Weighted this way round, the result is still the car's speed when there is no driven wheel to measure.
    const auto blend = [&](float bias) { return wheels * (1.f - math::Clamp01(bias)) + car * math::Clamp01(bias); };
    const float up = blend(mGearUpVelocityBias);
    const float down = blend(mGearDownVelocityBias);

    // Speeds are negative in reverse, which is left once the car rolls back slower than 1 km/h.
    // Entering it also tests the wheels themselves, because a bias of 1 leaves them out of `down`.
    const bool leavesReverse = mCurGear < kNeutral && up > -kStandstill && mThrottleState > 0;
    const bool entersReverse = mCurGear == 1 && down < kStandstill && wheels < kStandstill && mThrottleState < 0;
    if (mAutoReverse && leavesReverse) return gearUp(true);
    if (mAutoReverse && entersReverse) return gearDown(true);
    if (mCurGear >= 1 && up > mUpSpeed) return gearUp(true);
    if (mCurGear >= 2 && down < mDownSpeed) gearDown(true);
}

void Transmission::gearUp(bool skipN) {
    if (isClutchInTheWay()) return;
    // Counting from `mNextGear` lets a second call during the pause go one gear further. In top
    // gear the clamped result differs from `wanted`, so no shift starts.
    const int wanted = skipN && mCurGear == kReverse ? 1 : mNextGear + 1;
    mNextGear = std::min(wanted, mMaxGear);
    if (mNextGear == wanted) startShift(mNextGear >= 2);
}

void Transmission::gearDown(bool skipN) {
    if (isClutchInTheWay()) return;
    const int wanted = skipN && mCurGear == 1 ? kReverse : mNextGear - 1;
    mNextGear = std::max(wanted, kReverse);
    if (mNextGear == wanted) startShift(mNextGear >= 1);
}

void Transmission::startShift(bool matchRevs) {
    gearChanged(mCurGear, mNextGear);
    // Neutral makes `getTransmissionRatio` 0 during the pause. `mNextGear` must be set before this
    // call, as `matchingRpm` works from it.
    mCurGear = kNeutral;
    mClutchState = 0.f;
    mPauseTime = mChangeTime / 1000.f;
    if (!matchRevs) return;

    if (!mRevMatching) {
        mVehicle->mEngine.setLimiter(mPauseTime);
    } else if (const auto rpm = matchingRpm()) {
        mVehicle->mEngine.setRevMatching(mPauseTime, *rpm);
    }
}

std::optional<float> Transmission::matchingRpm() const {
    const float rpmToKmh = mVehicle->getMaxWheelRPMToKMH();
    if (rpmToKmh == 0.f) return std::nullopt;
    // At 60 km/h and 0.12 km/h per rpm the wheels turn at 500 rpm; a gear ratio of 2 and a final
    // ratio of 3 then need 3000 rpm.
    return mVehicle->getMaxWheelKMHSpeed(true, true) / rpmToKmh * getGearRatio(mNextGear) * mFinalGearRatio;
}

void Transmission::setCurrentGear(int gear, bool force) {
    if (gear < kReverse) return;
    if (force) {
        if (gear > mMaxGear) return;
        gearChanged(mCurGear, gear);
        mCurGear = mNextGear = gear;
        return;
    }
    // With `force`, 7 is plain seventh gear. Here a position above the top gear means neutral,
    // such as 6 in a five-speed box.
    if (gear == kShifterReverse) gear = kReverse;
    if (gear > mMaxGear) gear = kNeutral;
    if (gear == mCurGear || isClutchInTheWay()) return;

    mNextGear = gear;
    if (mAutoClutch) mClutchState = 0.f;
    if (!mRevMatching || gear < 1) return;
    const auto rpm = matchingRpm();
    if (rpm && mVehicle->mEngine.mRpm < *rpm) mVehicle->mEngine.setRevMatching(mChangeTime / 1000.f, *rpm);
}

void Transmission::gearChanged(int /*previous*/, int /*next*/) {
    // A forced `setCurrentGear` can come before `init`, when there is no vehicle to wake.
    if (mVehicle) mVehicle->wakeUp();
}

void Transmission::updateClutchState(float dt) {
    const Engine& engine = mVehicle->mEngine;
    const float rate = dt / (mClutchTime / 1000.f);
    const bool launching = mClutchAssist && engine.mThrottle > 0.f && engine.mRpm > 0.f && std::abs(mCurGear) == 1;
    if (launching) {
        const bool hasRange = engine.mPeakTorqueRpm > engine.mIdleRpm;
        // With idle at 1000 and peak torque at 5000 rpm, 3000 rpm gives 0.5, squared 0.25, and by
        // default a scale of 25 + 0.25 * 75 = 43.75 %.
        const float revs = hasRange ? math::InverseLerp(engine.mIdleRpm, engine.mPeakTorqueRpm, engine.mRpm) : 1.f;
        mClutchScale = math::Lerp(mClutchScaleMin, mClutchScaleMax, revs * revs);
    } else if (mAutoClutch && mClutchAssist) {
        mClutchScale += rate * 100.f;
    }
    if (launching || mAutoClutch) mClutchState += rate;
    mClutchState = math::Clamp01(mClutchState);
    if (mClutchAssist) mClutchScale = math::Clamp(mClutchScale, 0.f, 100.f);
}

void Transmission::saveState(VehicleState& state) const {
    // The shift speeds are left out because `myFixedUpdate` derives them from the gear before
    // using them.
    state.mCurGear = mCurGear;
    state.mNextGear = mNextGear;
    state.mPauseTime = mPauseTime;
}

void Transmission::loadState(const VehicleState& state) {
    mCurGear = state.mCurGear;
    mNextGear = state.mNextGear;
    mPauseTime = state.mPauseTime;
}

void Transmission::describe(SettingsArchive& archive) {
    archive.field("mGearRatios", mGearRatios);
    archive.field("mFinalGearRatio", mFinalGearRatio);
    archive.field("mAutoChange", mAutoChange);
    archive.field("mAutoReverse", mAutoReverse);
    archive.field("mRevMatching", mRevMatching);
    archive.field("mChangeTime", mChangeTime);
    archive.field("mGearUpRatio", mGearUpRatio);
    archive.field("mGearDownRatio", mGearDownRatio);
    archive.field("mGearUpVelocityBias", mGearUpVelocityBias);
    archive.field("mGearDownVelocityBias", mGearDownVelocityBias);
    archive.field("mAutoClutch", mAutoClutch);
    archive.field("mClutchTime", mClutchTime);
    archive.field("mClutchScale", mClutchScale);
    archive.field("mClutchAssist", mClutchAssist);
    archive.field("mClutchScaleMin", mClutchScaleMin);
    archive.field("mClutchScaleMax", mClutchScaleMax);
}

}  // namespace Durvane
