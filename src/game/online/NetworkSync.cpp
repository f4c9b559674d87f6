/*
 * Streams the owner's inputs and body state to the room and, on other devices, drives the copy of
 * the car with those inputs while pulling its body towards an extrapolated pose. The stream
 * methods find the car through the player's tag, which OnCreate sets. An accepted snapshot
 * restarts the extrapolation in setLastSnap; each fixed step then runs the input stage, corrects
 * the body towards the pose reckoned one step earlier and reckons the next. mTime, a smoothed copy
 * of the room clock, dates what is sent and gives the lag of what arrives.
 */
#include "game/online/NetworkSync.h"

#include "engine/math/Rotation.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "engine/ui/Label.h"
#include "game/vehicle/Vehicle.h"
#include "net/rooms/Client.h"

namespace {

constexpr float kLongestProjection = 0.1f;  ///< s
constexpr float kResetSilence = 0.1f;       ///< s in which snapshots from before a reset may still come
constexpr float kMinBlendInterval = 0.5f;   ///< s

/// Far beyond any map and any car, and still harmless to the physics.
constexpr float kMaxDistance = 1e5f;  ///< m
constexpr float kMaxSpeed = 1e3f;     ///< m/s and rad/s

/// False for a NaN too.
bool IsWithin(Vec3 vector, float limit) {
    return glm::length(vector) <= limit;
}

// The position is not looked at here, because setLastSnap checks it after projecting it over the
// lag.
bool IsSound(const NetworkSync::State& state) {
    const bool isRotation = std::abs(glm::length(state.rot) - 1.f) < 0.1f;
    return isRotation && IsWithin(state.vel, kMaxSpeed) && IsWithin(state.avel, kMaxSpeed);
}

Quat Advanced(Quat rotation, Vec3 turn) {
    Durvane::Utility::rotateQuat(rotation, turn);
    return rotation;
}

void FillIfShort(Curve& curve, float small, float large) {
    // The location default corrects nothing at zero error, a tenth at 0.5 m and everything at 1 m.
    // As the collision default, the same keys let the error count for nothing at the impact and in
    // full one second later.
    if (curve.KeyCount() < 2) curve = Curve{{0.f, 0.f}, {small, 0.1f}, {large, 1.f}};
}

NetworkSync* CarOf(const rooms::Player* player) {
    return player ? dynamic_cast<NetworkSync*>(player->tag.Get()) : nullptr;
}

}  // namespace

void NetworkSync::SetInputFromMobile(float engine, float brake, float steer, float clutch, int gear, bool handbrake) {
    mLastInput = {engine, brake, steer, clutch, gear, handbrake};
    ApplyLastInput();
}

bool NetworkSync::setLastSnap(const State& snapshot, float lag) {
    // Height and rotation are projected over 0.1 s at most, the horizontal position over the whole
    // lag. With a velocity of (20, -5, 0) and a lag of 0.3 s, the target moves 6 m along x but
    // only 0.5 m down.
    const float shortLag = std::clamp(lag, 0.f, kLongestProjection);
    const Vec3 projected = snapshot.pos + snapshot.vel * Vec3(lag, shortLag, lag);
    // This comes before any member is written, so a refused snapshot leaves the running
    // extrapolation as it was.
    if (snapshot.time <= mLastSnap.time || !IsSound(snapshot) || !IsWithin(projected, kMaxDistance)) return false;

    const State previous = std::exchange(mLastSnap, snapshot);
    // The new extrapolation starts from the pose and velocity reckoned last, so the target does
    // not jump when a snapshot arrives.
    mExtra = mLast;
    mV0 = mLastV0;
    mExtraTime = 0.f;
    mExtraJ = {projected, Advanced(snapshot.rot, snapshot.avel * shortLag)};

    // Only an acceleration that keeps its direction is likely to last.
    const auto interval =
        static_cast<float>(std::clamp<double>(snapshot.time - previous.time, 1e-3, kLongestProjection));
    const Vec3 acceleration = (snapshot.vel - previous.vel) / interval;
    // This is the cosine between the last two accelerations: 1 for the same direction, 0 for a
    // right angle or a reversal. A car that changes from speeding up to braking is thus
    // extrapolated without acceleration at first.
    const float agreement = std::max(0.f, math::Dot(math::Normalize(acceleration), math::Normalize(mLastAcc)));
    mLastAcc = acceleration;
    mAcc = Vec3(acceleration.x, 0.f, acceleration.z) * agreement;
    return true;
}

// Two paths are followed, one from the pose shown at the snapshot and one from the projected
// snapshot, and the result slides from the first to the second within one send interval. At 20
// sends per second, t = 0.025 s gives a blend of 0.5, and from 0.05 s on the second path alone
// counts. `dt` must be above zero, as the velocity is found by dividing by it.
Pose NetworkSync::getDeadReckoning(float dt) {
    const float t = mExtraTime += dt;
    const float blend = math::Clamp01(t * static_cast<float>(view->GetClient().sendRate));
    const Vec3 gained = 0.5f * mAcc * t * t;
    const Vec3 fromShown = mExtra.position + math::Lerp(mV0, mLastSnap.vel, blend) * t + gained;
    const Vec3 fromSnapshot = mExtraJ.position + mLastSnap.vel * t + gained;
    const Vec3 position = math::Lerp(fromShown, fromSnapshot, blend);
    mLastV0 = (position - mLast.position) / dt;

    // Both ends get the same turn, so the blend has only their initial difference to even out.
    const Quat turn = Advanced(Quat(1.f, 0.f, 0.f, 0.f), mLastSnap.avel * t);
    return mLast = {position, math::Slerp(turn * mExtra.rotation, turn * mExtraJ.rotation, blend)};
}

void NetworkSync::resetVehicle() {
    // Only the heading survives; pitch and roll are dropped.
    const Pose upright{mBody->Position(), math::Euler(0.f, math::ToEuler(mBody->Rotation()).y, 0.f)};
    Vehicle->reset(upright.position, upright.rotation);
    // Dating the last snapshot 0.1 s ahead makes setLastSnap refuse those sent before the reset,
    // which would drag the car back. The velocities are left out and so become zero, and the car
    // is not extrapolated away meanwhile.
    if (!view->IsMine()) mLastSnap = {.pos = mLastSnap.pos, .rot = mLastSnap.rot, .time = mTime + kResetSilence};
    RestartExtrapolation(upright);
}

void NetworkSync::WriteStream(rooms::Values& stream) {
    const NetworkSync* car = CarOf(view->Owner());
    if (!car) return;
    const auto& [engine, brake, steer, clutch, gearbox, handbrake] = car->mLastInput;
    const RigidBody& body = *car->mBody;
    // ReadStream reads the values in this same order and with these types, so both must change
    // together.
    stream = {engine,    brake,           steer,           clutch,          gearbox,
              handbrake, body.Position(), body.Rotation(), body.Velocity(), body.AngularVelocity(),
              car->mTime};
}

void NetworkSync::ReadStream(rooms::ValueReader& stream, rooms::Player& sender) {
    // The values go to the car tagged on the sender, whichever component received them.
    NetworkSync* car = CarOf(&sender);
    InputState input;
    State state;
    if (!car || !stream.Read(input.engine, input.brake, input.steer, input.clutch, input.gearbox, input.handbrake,
                             state.pos, state.rot, state.vel, state.avel, state.time)) {
        return;
    }
    const double lag = mTime - state.time;
    // The range check keeps the cast to float defined and also stops a NaN. The inputs are taken
    // only along with an accepted snapshot, so the two stay in step.
    if (std::abs(lag) < std::numeric_limits<float>::max() && car->setLastSnap(state, static_cast<float>(lag))) {
        car->mLastInput = input;
    }
}

void NetworkSync::OnCollisionEnter(const Collision& collision) {
    const bool isHard = math::Length(collision.relativeVelocity) > MinCollisionBlendingSpeed * Durvane::Utility::kmh2ms;
    // A further hit within half a second does not restart the window; otherwise a car scraping
    // along a wall would hold off its correction for as long as it scraped.
    if (isHard && mCollisionTime > kMinBlendInterval) mCollisionTime = 0.f;
}

int NetworkSync::Priority() const {
    return Durvane::Vehicle::kPriority - 1;
}

void NetworkSync::OnCreate() {
    if (!Vehicle) Vehicle = Get<Durvane::Vehicle>();
    mBody = Get<RigidBody>();
    view = Get<rooms::View>();
    rooms::Player* owner = view->Owner();
    if (!owner) return SetEnabled(false);

    owner->tag = this;
    mTime = view->GetClient().ServerTime();
    const Pose pose = GetObject().WorldPose();
    mLastSnap = {.pos = pose.position, .rot = pose.rotation};
    RestartExtrapolation(pose);
    // From here on the inputs reach the vehicle through OnFixedUpdate, which runs the input stage
    // itself.
    Vehicle->setUpdateInputs(false);
    Vehicle->getStandardInput().setReadInputs(false);

    const Object* nameText = Durvane::Utility::findChild(GetObject(), "nameText", true);
    if (Label* label = nameText ? nameText->Get<Label>() : nullptr) label->SetText(owner->nickname);
}

void NetworkSync::OnStart() {
    // The window is read from an authored curve before the defaults are filled in; a default curve
    // ends at 1 s, which the members already hold. Starting both times equal means that no
    // collision is being blended.
    if (CollisionBlendingCurve.KeyCount() >= 2)
        mCollisionTime = mCollisionErrorTime = CollisionBlendingCurve.Keys().back().x;
    FillIfShort(LocationErrorCurve, 0.5f, 1.f);
    FillIfShort(RotationErrorCurve, 5.f, 15.f);
    FillIfShort(CollisionBlendingCurve, 0.5f, 1.f);
    mTime = view->GetClient().ServerTime();
}

void NetworkSync::OnFixedUpdate() {
    const float dt = Time::Delta();
    mTime += dt;
    // The clock closes a share `dt` of its gap to the server in each step: with steps of 0.02 s, a
    // gap of 0.1 s shrinks by 2 ms. This spreads a jump of the server time over many steps.
    mTime += (view->GetClient().ServerTime() - mTime) * dt;

    Durvane::StandardInput& input = Vehicle->getStandardInput();
    if (view->IsMine()) {
        // A stage that takes no commands still hears the touch controls; the car, reset when it was left, holds only
        // its handbrake.
        mLastInput = input.isActive()
                         ? InputState{input.getEngineRawInput(), input.getBrakeRawInput(), input.getSteerRawInput(),
                                      input.getClutchRawInput(), input.getGearboxInput(),  input.getHandbrakeInput()}
                         : InputState{.handbrake = Vehicle->isHandbrakeOn()};
    } else {
        // The last received inputs are applied again in each step until newer ones arrive.
        ApplyLastInput();
    }
    input.myUpdate(dt, true);
    // The vehicle runs no input stage of its own here, so what adjusts the commands hears of it from here.
    Vehicle->PostInputUpdate.Raise();
    if (view->IsMine()) return;

    // The body is where the last step left it, so it is compared with the pose that was reckoned for that step.
    CorrectPose(mLast, dt);
    getDeadReckoning(dt);
}

void NetworkSync::ApplyLastInput() {
    const auto& [engine, brake, steer, clutch, gearbox, handbrake] = mLastInput;
    Vehicle->getStandardInput().setInputs(engine, brake, steer, clutch, gearbox, handbrake);
}

void NetworkSync::RestartExtrapolation(const Pose& pose) {
    mExtra = mExtraJ = mLast = pose;
    mExtraTime = 0.f;
    mV0 = mLastV0 = mAcc = mLastAcc = Vec3(0.f);
}

void NetworkSync::CorrectPose(const Pose& target, float dt) {
    if (!IsWithin(target.position, kMaxDistance)) return;
    float blend = 1.f;
    // Soon after a hard hit the error is scaled down before the curves are read, so the local
    // physics can play out the impact. At a blend of 0.5, an error of 0.8 m is corrected as if it
    // were 0.4 m.
    if (mCollisionTime < mCollisionErrorTime) {
        blend = CollisionBlendingCurve.Evaluate(mCollisionTime);
        mCollisionTime += dt;
    }
    const Pose current = mBody->GetPose();
    const float distance = math::Length(target.position - current.position);
    const float angle = math::Angle(current.rotation, target.rotation);
    mBody->MovePosition(math::Lerp(current.position, target.position, LocationErrorCurve.Evaluate(blend * distance)));
    mBody->MoveRotation(math::Slerp(current.rotation, target.rotation, RotationErrorCurve.Evaluate(blend * angle)));
}
