/*
 * Runs a pull-over as one routine that feeds the vehicle's input stage in place of the driver:
 * steer until the car is near a point on its right, brake to a stop, then stand on the brakes.
 * When the routine ends by itself the car stays taken; StopPullOver ends it at any stage and gives
 * the car back. `taken` and `readInputsBefore` carry the driver's setting from the start to that
 * moment.
 */
#include "game/online/roleplay/PullOverController.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "game/vehicle/Vehicle.h"

namespace {

constexpr float kRayLift = 0.5f;  ///< m above the body's origin

}  // namespace

void PullOverController::StartPullOver() {
    if (!_vehicle) return;
    // A second start replaces the first, so that two routines do not feed the same input.
    _pullOverRoutine.Stop();
    _pullOverRoutine = Start(PullOver());
}

void PullOverController::StopPullOver() {
    _pullOverRoutine.Stop();
    RestorePlayerInput();
}

Vec3 PullOverController::SampleKerbTargetWorldSpace() const {
    const Vec3 origin = RayOrigin();
    const Vec3 right = GetObject().Right();
    const RigidBody* body = _vehicle ? _vehicle->getBody() : nullptr;
    // With a hit 6 m to the right and 1.5 m to keep, the target lies 4.5 m to the right; without a
    // hit it lies the full 10 m away.
    if (auto hit = physics::Raycast(origin, right, kerbDetectionRange, {kerbLayerMask, false, body}))
        return hit->point - right * kerbStopDistance;
    return (body ? body->Position() : GetObject().Position()) + right * kerbDetectionRange;
}

float PullOverController::GetKerbDistance() const {
    const RigidBody* body = _vehicle ? _vehicle->getBody() : nullptr;
    const auto hit =
        physics::Raycast(RayOrigin(), GetObject().Right(), kerbDetectionRange, {kerbLayerMask, false, body});
    return hit ? hit->distance : kerbDetectionRange;
}

// The game feeds its cars through `setInputs` with the devices unread, so the switch goes back to where it was.
void PullOverController::RestorePlayerInput() {
    // Clearing `taken` here makes a second call do nothing, as does a call with no pull-over
    // before it.
    if (!_vehicle || !std::exchange(taken, false)) return;
    Durvane::StandardInput& input = _vehicle->getStandardInput();
    input.setReadInputs(readInputsBefore);
    input.setEnabled(true);
}

void PullOverController::OnCreate() {
    _vehicle = Get<Durvane::Vehicle>();
    if (!_vehicle) Log::Warning("[PullOverController] No Vehicle component found on {}.", GetObject().name);
}

Routine PullOverController::PullOver() {
    Durvane::StandardInput& input = _vehicle->getStandardInput();
    // On a restart the switch is already off by our own hand; saving it again would lose the
    // driver's setting.
    if (!taken) readInputsBefore = input.mReadInputs;
    taken = true;
    input.setReadInputs(false);
    input.setEnabled(true);

    // Sampled once, since a target taken anew each frame would move along with the car.
    const Vec3 target = SampleKerbTargetWorldSpace() + Vec3(0.f, 0.f, aimShift);
    while (true) {
        const Vec3 offset = GetObject().Position() - target;
        const float distance = math::Length(Vec2(offset.x, offset.z));
        Log::Info("Distance is {}", distance);
        if (distance <= kerbStopDistance) break;
        Feed(steeringThrottle, 0.f, steeringInput, false);
        co_await NextFrame();
    }

    float brake = 0.f;
    float steer = 0.f;
    while (std::abs(_vehicle->getKMHSpeed()) > stoppedSpeedThreshold) {
        const float dt = Time::Delta();
        // At 0.6 per second the pedal goes from 0 to full in about 1.7 s, whatever the frame rate.
        brake = std::min(1.f, brake + brakeRampSpeed * dt);
        steer = math::Lerp(steer, 0.f, std::clamp(steerBlendSpeed * dt, 0.f, 1.f));
        Feed(0.f, brake, steer, false);
        co_await NextFrame();
    }

    // The brake pedal of a car at a standstill backs it away: the stage lets go of the pedals, and the car stands on
    // its full brakes and handbrake.
    input.setEnabled(false);
    input.resetInputs();
    _vehicle->setBraking(1.f, true);
    co_await Seconds(holdTime);
}

void PullOverController::Feed(float throttle, float brake, float steer, bool handbrake) {
    _vehicle->getStandardInput().setInputs(throttle, brake, steer, 0.f, 0, handbrake);
}

Vec3 PullOverController::RayOrigin() const {
    const RigidBody* body = _vehicle ? _vehicle->getBody() : nullptr;
    return (body ? body->Position() : GetObject().Position()) + math::kUp * kRayLift;
}
