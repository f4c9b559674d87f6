/*
 * Runs a car on top of one rigid body, from input to tire forces. Each fixed step reads the input,
 * splits the time into substeps for engine, transmission, axles and wheels, and then applies the
 * summed wheel forces to the body once. `mWheelForces` and `mWheelTorques` link the two halves and
 * hold one slot per wheel in `forEachWheel` order. A car at rest is put to sleep, which stops the
 * fixed step until `wakeUp`; input is then read from the frame update instead. `OnCreate` must run
 * first, as it finds the body and sizes the slots.
 */
#include "game/vehicle/Vehicle.h"

#include <array>

#include "engine/scene/Time.h"
#include "game/vehicle/SettingsArchive.h"
#include "game/vehicle/VehicleState.h"

namespace Durvane {
namespace {

constexpr size_t kDefaultAxleCount = 2;
constexpr size_t kOverlapBufferSize = 16;

}  // namespace

void Vehicle::OnCreate() {
    if (mAxleList.empty()) mAxleList.resize(kDefaultAxleCount);
    setUpdateRate(mUpdateRate);
    mTrans = GetObject();
    initBody();
    // The slots are sized once, so the axle list has to be complete by now and keep its length
    // afterwards.
    mWheelForces.resize(getWheelCount());
    mWheelTorques.resize(getWheelCount());
    initTelemetryWindows();

    mEngine.init(*this);
    for (int index = 0; index < getAxleCount(); ++index) mAxleList[index].init(*this, index);
    // The gearbox works out its top speeds from the engine's rev limit and the wheels, so it
    // follows both.
    mTransmission.init(*this);
    mStandardInput.init(*this);
    mAeroDynamics.init(*this);
    initTurboAudio();
}

void Vehicle::initBody() {
    mBody = GetObject().GetOrAdd<RigidBody>();
    mBody->SetMass(mMass);
    mBody->SetCenterOfMass(mBody->CenterOfMass() + mCenterofMass);
    mBody->SetInertia(mBody->Inertia() * mInertiaScale);
    // With custom gravity, `myFixedUpdate` pushes the body itself; leaving this on would add the
    // two together.
    mBody->useGravity = !mUseCustomGravity;
    // This needs the scaled inertia, so it comes after `SetInertia`. An inertia of 2000 about an
    // axis gives 0.0005.
    for (int axis = 0; axis < 3; ++axis) localIIT[axis][axis] = 1.f / mBody->Inertia()[axis];

    // A car may bring one shape for its mass properties, which are fixed by now, and another to collide with.
    Object* collision = Utility::findChild(GetObject(), "collision", false);
    Object* inertia = Utility::findChild(GetObject(), "inertia", false);
    // Both children are needed for the swap. With one alone, nothing is switched and its active
    // state stays as it was.
    if (!collision || !inertia) return;
    collision->SetActive(true);
    inertia->SetActive(false);
}

void Vehicle::resetToDefaults() {
    // Axles that are already set up are kept, so this fills in an empty vehicle and does not
    // overwrite a configured one.
    if (!mAxleList.empty()) return;
    mAxleList.resize(kDefaultAxleCount);
    for (Axle& axle : mAxleList) axle.reset();
}

void Vehicle::OnUpdate() {
    myUpdate(Time::Delta());
    updateTelemetry();
}

void Vehicle::OnFixedUpdate() {
    // With `mManualUpdate` on, the owner of the vehicle has to call `myFixedUpdate` for it to
    // move.
    if (!mManualUpdate) myFixedUpdate(Time::Delta());
}

void Vehicle::myUpdate(float dt) {
    updateSleep(dt);
    if (isSleeping()) {
        // `myFixedUpdate` returns early during sleep, so the input has to be read here for a
        // pedal, the steering or a gear change to wake the car.
        runInputStage(dt);
    } else {
        forceWheelVisualsUpdate(dt);
    }
}

void Vehicle::myFixedUpdate(float dt) {
    // Besides skipping a sleeping car, this keeps `dts / dt` below from dividing by zero.
    if (isSleeping() || dt <= 0.f) return;
    runInputStage(dt);
    // Comes after the input stage, so that it judges the throttle and brake of this step.
    brakeAgainstMotion();
    if (mUseCustomGravity) mBody->AddForce(mCustomGravity, Push::Acceleration);

    std::ranges::fill(mWheelForces, math::kZero);
    std::ranges::fill(mWheelTorques, math::kZero);
    updateStickyTires();
    mOptimumSlipState = mOptimumSlipWeight;

    // Below the sticky tire speed the whole step is taken as one; above it, the update rate sets
    // the substep, which is at most `dt`.
    const float dts = mStickyTireState < 1.f ? dt : std::min(1.f / static_cast<float>(mUpdateRate), dt);
    mSimCoeff = dts / dt;
    mTime += dt;
    // `mTime` carries over what does not fill a substep. With `dt` 0.02 and `dts` 0.008, starting
    // from 0, two substeps run and 0.004 s stays for the next call. Each force is weighted by
    // `mSimCoeff`, here 0.4, because the body feels the sum for all of `dt`.
    for (int index = 0; mTime >= dts; ++index) {
        mTime -= dts;
        subStep(dt, dts, index);
    }
    applyWheelForces();

    handleHardContacts(dt);
    updateESP();
    updateAntiRollBar();
    mAeroDynamics.myFixedUpdate();
    updateTurboAndLimiter(dt);
}

void Vehicle::runInputStage(float dt) {
    if (!mUpdateInputs) return;
    mStandardInput.myUpdate(dt, true);
    // Listeners run after the input is read and, in a fixed step, before the simulation uses it,
    // so they can still change it.
    PostInputUpdate.Raise();
}

void Vehicle::brakeAgainstMotion() {
    if (mReverseBrakeSpeed <= 0.f || mEngine.mThrottle <= 0.f || mBrakeInput != 0.f) return;
    const float speed = getMaxWheelKMHSpeed(false, false);
    // Speed and gear of opposite sign mean that the car rolls against its gear: 10 km/h forward in
    // reverse gives -10. Neutral gives 0 and does not brake.
    const bool opposed = speed * static_cast<float>(mTransmission.mCurGear) < 0.f;
    if (opposed && std::abs(speed) > mReverseBrakeSpeed) setBraking(1.f, mHandbrakeOn);
}

void Vehicle::updateStickyTires() {
    mStickyTireState = 1.f;
    // A speed of 0 or less turns the feature off, leaves the state at 1 and avoids a division by
    // zero below.
    if (mStickyTireSpeed <= 0.f) return;
    // Turning in rad/s and travel in m/s are simply added as a rough measure of motion. Rolling
    // straight at 0.5 m/s with a limit of 5 km/h gives 0.5 * 3.6 / 5 = 0.36.
    const float motion =
        math::Length(mBody->AngularVelocity()) + std::abs(getForwardSpeed()) + std::abs(getRightSpeed());
    mStickyTireState = math::Clamp01(motion * Utility::ms2kmh / mStickyTireSpeed);
}

void Vehicle::subStep(float dt, float dts, int index) {
    mEngine.myFixedUpdate(dts);
    mTransmission.myFixedUpdate(dts);
    for (Axle& axle : mAxleList) axle.preWheelupdate(index == 0);

    // `applyWheelForces` counts its slots the same way, so both loops must visit the wheels in the
    // same order.
    size_t slot = 0;
    forEachWheel([&](Wheel& wheel) {
        Vec3 force;
        Vec3 torque;
        wheel.fixedUpdate(dt, dts, index, force, torque);
        mWheelForces[slot] += force * mSimCoeff;
        mWheelTorques[slot] += torque * mSimCoeff;
        ++slot;
    });

    float reaction = 0.f;
    for (Axle& axle : mAxleList) {
        axle.postWheelupdate();
        reaction += axle.mTorqueShare * axle.getFeedbackTorque();
    }
    // The engine has already stepped, so this load acts from its next substep on. Axles with
    // shares of 0.5 and feedback of 100 and 60 give 80, of which a clutch scale of 25 % passes on
    // 20.
    mEngine.setFeedback(dts, getFeedbackWheelRPM(), reaction * mTransmission.mClutchScale * Utility::kPercent);
}

void Vehicle::applyWheelForces() {
    size_t slot = 0;
    forEachWheel([&](const Wheel& wheel) {
        const Vec3 hub = wheel.getHubPosition();
        mBody->AddForceAt(mWheelForces[slot], hub);
        Utility::addTorqueAtPosition(*mBody, hub, mWheelTorques[slot]);
        // The ground gets the opposite push at the contact point, scaled by `mReactionScale`.
        // Ground without a body of its own gets none.
        RigidBody* ground = mReactionScale > 0.f ? wheel.mRayHit.Body() : nullptr;
        if (ground) ground->AddForceAt(-mReactionScale * mWheelForces[slot], wheel.mRayHit.point);
        ++slot;
    });
}

void Vehicle::setBraking(float brakeInput, bool handbrake) {
    // Releasing the handbrake wakes the car, as it may now roll; pulling it alone does not, since
    // it can only hold a resting car.
    if (brakeInput != mBrakeInput || (mHandbrakeOn && !handbrake)) wakeUp();
    mBrakeInput = brakeInput;
    mHandbrakeOn = handbrake;
    for (Axle& axle : mAxleList) {
        // The handbrake overrides the pedal on the axles that have one. With the pedal at 0.3,
        // those get 1 and the others 0.3.
        axle.mWheelLeft.mBraking = axle.mWheelRight.mBraking = handbrake && axle.mHasHandbrake ? 1.f : brakeInput;
    }
}

void Vehicle::setSteering(float steerInput) {
    // Starting from the new value means that a car without a steered axle finds no difference and
    // is not woken. With several steered axles, the last one is compared.
    float previous = steerInput;
    for (Axle& axle : mAxleList) {
        if (axle.hasSteering()) previous = axle.getSteeringInput();
        axle.setTargetSteer(steerInput);
    }
    if (!math::Approximately(previous, steerInput)) wakeUp();
}

void Vehicle::setUseCustomGravity(bool on) {
    mUseCustomGravity = on;
    // Before `initBody` there is no body, and the stored flag is applied there.
    if (mBody) mBody->useGravity = !on;
}

void Vehicle::updateSteeringVisuals() {
    for (Axle& axle : mAxleList) axle.steeringUpdate();
}

void Vehicle::forceWheelVisualsUpdate(float dt) {
    forEachWheel([dt](Wheel& wheel) { wheel.visualsUpdate(dt); });
}

void Vehicle::updateSleep(float dt) {
    if (mBody->IsSleeping()) return;
    const bool isStill = math::Length(mBody->Velocity()) * Utility::ms2kmh < mSleepLinearThreshold &&
                         math::Length(mBody->AngularVelocity()) * math::kRadToDeg < mSleepAngularThreshold;
    // With a waiting time of 1 s and frames of 0.3 s, three still frames are counted and the
    // fourth goes on to the sleep check.
    if (isStill && mSleepTime + dt < mSleepWaitingTime) {
        mSleepTime += dt;
    } else if (isStill && !isNextToMovableBody()) {
        fallAsleep();
    } else {
        // A still car beside a movable body ends up here too. Restarting the timer means that the
        // overlap query is repeated once per waiting time, not every frame.
        wakeUp();
        mSleepTime = 0.f;
    }
}

bool Vehicle::isNextToMovableBody() const {
    const Bounds bounds = Utility::getBounds(GetObject(), true);
    std::array<Collider*, kOverlapBufferSize> buffer;
    const auto near = physics::OverlapBox({bounds.Center()}, bounds.Extents(), buffer, {.ignoredBody = mBody});
    // Static colliders have no body and kinematic ones are not pushed by contacts, so neither
    // keeps the car awake. `buffer` starts uninitialized; just the returned range is read.
    return std::ranges::any_of(near,
                               [](const Collider* other) { return other->Body() && !other->Body()->IsKinematic(); });
}

void Vehicle::fallAsleep() {
    mSleepTime = mSleepWaitingTime;
    // Both velocities are read before `Sleep`, so that `wakeUp` can give the body its last motion
    // back.
    mLastLinearVelocity = mBody->Velocity();
    mLastAngularVelocity = mBody->AngularVelocity();
    mBody->useGravity = false;
    mBody->Sleep();
    SleepStateChanged.Raise(true);
}

void Vehicle::wakeUp() {
    // Makes the call free to repeat: input and gear changes call it without asking whether the car
    // sleeps, and the event is raised just on a real change.
    if (!isSleeping()) return;
    mSleepTime = 0.f;
    mBody->WakeUp();
    mBody->SetVelocity(mLastLinearVelocity);
    mBody->SetAngularVelocity(mLastAngularVelocity);
    mBody->useGravity = !mUseCustomGravity;
    SleepStateChanged.Raise(false);
}

void Vehicle::reset(Vec3 position, Quat rotation) {
    mBody->SetPose({position, rotation});
    mBody->SetVelocity(math::kZero);
    mBody->SetAngularVelocity(math::kZero);
    mEngine.resetRpm();
    // `force` gets past an engaged manual clutch. An automatic box shifts from neutral back to
    // first in its own update.
    mTransmission.setCurrentGear(Transmission::kNeutral, true);
    forEachWheel([](Wheel& wheel) { wheel.reset(); });
}

void Vehicle::saveState(VehicleState& state) const {
    // `mTime` is the remainder not yet simulated, not a running clock. Restoring it lets the next
    // step split into the same substeps.
    state.mVehicleTime = mTime;
    state.mPosition = mBody->Position();
    state.mRotation = mBody->Rotation();
    state.mVelocity = mBody->Velocity();
    state.mAngularVelocity = mBody->AngularVelocity();
    mEngine.saveState(state);
    mTransmission.saveState(state);
    mStandardInput.saveState(state);
    for (const Axle& axle : mAxleList) axle.saveState(state);
}

void Vehicle::loadState(const VehicleState& state) {
    mTime = state.mVehicleTime;
    mBody->SetPose({state.mPosition, state.mRotation});
    mBody->SetVelocity(state.mVelocity);
    mBody->SetAngularVelocity(state.mAngularVelocity);
    mEngine.loadState(state);
    mTransmission.loadState(state);
    mStandardInput.loadState(state);
    for (Axle& axle : mAxleList) axle.loadState(state);
}

void Vehicle::save(const std::filesystem::path& path) {
    // Saving and loading share `describe`, so a setting added there is covered by both.
    SettingsArchive::save(path, [this](SettingsArchive& archive) { describe(archive); });
}

void Vehicle::load(const std::filesystem::path& path) {
    SettingsArchive::load(path, [this](SettingsArchive& archive) { describe(archive); });
    // The archive writes `mUpdateRate` directly, so the setter is run afterwards to put the loaded
    // value into effect.
    setUpdateRate(mUpdateRate);
}

void Vehicle::describe(SettingsArchive& archive) {
    archive.part("mEngine", mEngine);
    archive.part("mTransmission", mTransmission);
    // Once `OnCreate` has set `mTrans`, the wheel slots are sized and the axles initialized, so a
    // loaded file may no longer change their number.
    archive.parts("mAxleList", mAxleList, /*resizable=*/!mTrans);
    archive.part("mStandardInput", mStandardInput);
    archive.part("mAeroDynamics", mAeroDynamics);
    archive.part("mTelemetry", mTelemetry);

    archive.field("mUpdateRate", mUpdateRate);
    archive.field("mMass", mMass);
    archive.field("mInertiaScale", mInertiaScale);
    archive.field("mCenterofMass", mCenterofMass);
    archive.field("mUseCustomGravity", mUseCustomGravity);
    archive.field("mCustomGravity", mCustomGravity);
    archive.field("mCastType", mCastType, {"RAY", "SPHERE", "CONVEX"});
    archive.field("mRays", mRays);
    archive.field("mLateralRays", mLateralRays);
    archive.field("mRaycastLayer", mRaycastLayer);
    archive.field("mHandBrakePower", mHandBrakePower);
    archive.field("mRollingResistanceCoeff", mRollingResistanceCoeff);
    archive.field("mHardContactScale", mHardContactScale);
    archive.field("mAllowReverse", mAllowReverse);
    archive.field("mReverseBrakeSpeed", mReverseBrakeSpeed);
    archive.field("mRelaxationDownforce", mRelaxationDownforce);
    archive.field("mTirePenetration", mTirePenetration);
    archive.field("mDetectGround", mDetectGround);
    archive.field("mIgnoreTriggers", mIgnoreTriggers);
    archive.field("mReactionScale", mReactionScale);

    archive.field("mABS", mABS);
    archive.field("mASR", mASR);
    archive.field("mMinAbsSpeed", mMinAbsSpeed);
    archive.field("mUnderSteerAssist", mUnderSteerAssist);
    archive.field("mOverSteerAssist", mOverSteerAssist);
    archive.field("mMinUnderSteerAngle", mMinUnderSteerAngle);
    archive.field("mMinOverSteerAngle", mMinOverSteerAngle);
    archive.field("mFrontAntiRollPower", mFrontAntiRollPower);
    archive.field("mRearAntiRollPower", mRearAntiRollPower);
    archive.field("mStickyTireSpeed", mStickyTireSpeed);
    archive.field("mOptimumSlipWeight", mOptimumSlipWeight);
    archive.field("mDrivetrainInertia", mDrivetrainInertia);
    archive.field("mDrivetrainFriction", mDrivetrainFriction);
    archive.field("mSleepLinearThreshold", mSleepLinearThreshold);
    archive.field("mSleepAngularThreshold", mSleepAngularThreshold);
    archive.field("mSleepWaitingTime", mSleepWaitingTime);

    archive.field("mUseRevLimiter", mUseRevLimiter);
    archive.field("mUseTurbo", mUseTurbo);
    archive.field("mTurboBoostAmount", mTurboBoostAmount);
    archive.field("mSpoolUpRate", mSpoolUpRate);
    archive.field("mSpoolDownRate", mSpoolDownRate);
    archive.field("mThrottleThreshold", mThrottleThreshold);
    archive.field("mTurboVolume", mTurboVolume);
}

void Vehicle::TelemetryOptions::describe(SettingsArchive& archive) {
    archive.field("TextColor", TextColor);
    archive.field("Show", Show);
    archive.field("ShowAeroDynamics", ShowAeroDynamics);
    archive.field("ShowAxles", ShowAxles);
    archive.field("ShowEngine", ShowEngine);
    archive.field("ShowInput", ShowInput);
    archive.field("ShowTransmission", ShowTransmission);
    archive.field("ShowVehicle", ShowVehicle);
    archive.field("ShowWheels", ShowWheels);
}

}  // namespace Durvane
