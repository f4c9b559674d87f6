/*
 * Steers a car by setting its body's velocities in each fixed step, and lights its lamps to match.
 * Enter must come first, as it supplies the lane. Each step then runs Drive, or Skid once the car
 * has crashed through a hard hit or a push too far off its place; Enter alone clears that state.
 * SetClearDistance feeds Drive from outside, and Drive counts the metres down between reports.
 */
#include "game/traffic/TrafficCar.h"

#include "engine/math/Rotation.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Time.h"
#include "game/traffic/LanePath.h"

namespace {

constexpr float kHeadway = 0.9f;       // s kept to the car ahead
constexpr float kSteering = 6.f;       // 1/s at which it closes in on its place in the lane
constexpr float kGrip = 9.f;           // m/s²
constexpr float kCoasting = 1.f;       // m/s² of slowing that lights no brake lamp
constexpr float kSpinGrip = 3.5f;      // rad/s²
constexpr float kFurthestPush = 1.5f;  // m off its place at which it gives up
constexpr float kBlinkPeriod = 0.9f;   // s
constexpr float kTailGlow = 0.35f;
constexpr float kFullGlow = 2.5f;

}  // namespace

void TrafficCar::OnCreate() {
    body = Get<RigidBody>();
    body->useGravity = false;
}

void TrafficCar::Enter(const LanePath& onLane, float atDistance, float pace) {
    lane = &onLane;
    distance = atDistance;
    laneShare = pace;
    // The first Drive jumps straight to the wanted speed, so the clear distance should be set
    // between this call and that step.
    speed = 0.f;
    entering = true;
    clearDistance = math::kInfinity;
    standingTime = 0.f;
    crashed = false;

    const Pose pose = lane->PoseAt(distance);
    GetObject().SetPose(pose);
    GetObject().SetActive(true);
    body->SetPose(pose);
    body->SetAngularVelocity(math::kZero);
}

TrafficCar::Route TrafficCar::PlanRoute() const {
    Route route;
    for (size_t i = 0; i < route.size(); ++i) route[i] = lane->PointAt(distance + kRouteStep * i);
    return route;
}

void TrafficCar::OnCollisionEnter(const Collision& collision) {
    constexpr float kHeavy = 300.f;  // kg; props are just pushed away
    if (collision.body && collision.body->Mass() > kHeavy && math::Length(collision.relativeVelocity) > crashSpeed)
        crashed = true;
}

void TrafficCar::OnFixedUpdate() {
    if (!lane) return;
    const float dt = Time::Delta();
    const float before = speed;
    if (crashed) {
        Skid(dt);
    } else {
        Drive(dt);
    }
    standingTime = speed < 0.5f ? standingTime + dt : 0.f;

    const bool brakes = standingTime > 0.f || before - speed > kCoasting * dt;
    SetLamp(brakeLampSlot, brakeGlow, brakes ? kFullGlow : kTailGlow);
    SetLamp(blinkerSlot, blinkerGlow,
            crashed && std::fmod(Time::Now(), kBlinkPeriod) < kBlinkPeriod / 2 ? kFullGlow : 0.f);
}

void TrafficCar::Drive(float dt) {
    // The speed from which it could roll on for the headway and still stop in the room that is left.
    const float room = std::max(clearDistance - length / 2 - standingGap, 0.f);
    // Solves v * kHeadway + v² / (2 * braking) = room for v. With 20 m of room and braking at 4,
    // that is √(12.96 + 160) - 3.6, about 9.6 m/s; no room gives 0.
    const float safe = std::sqrt(math::Square(braking * kHeadway) + 2 * braking * room) - braking * kHeadway;
    const float wanted = std::min(safe, lane->SpeedAt(distance) * laneShare);
    if (std::exchange(entering, false)) {
        speed = wanted;
        body->SetVelocity(body->GetPose().Forward() * speed);
    }
    speed = math::MoveTowards(speed, wanted, (wanted > speed ? acceleration : 2 * braking) * dt);

    const Pose place = lane->PoseAt(distance);
    distance = math::Repeat(distance + speed * dt, lane->Length());
    clearDistance -= speed * dt;
    const Pose next = lane->PoseAt(distance);
    const Vec3 error = place.position - body->Position();
    // This cannot undo a crash, since Drive runs just while the car has not crashed.
    crashed = math::Length(error) > kFurthestPush;

    const Vec3 velocity = (next.position - place.position) / dt + error * kSteering;
    // The correction, 3 m/s for an error of half a metre, is phased in at no more than 2 * kGrip,
    // so a shoved car slides back instead of snapping into place.
    body->SetVelocity(math::MoveTowards(body->Velocity(), velocity, 2 * kGrip * dt));
    body->SetAngularVelocity(math::ToRotationVector(next.rotation * math::Inverse(body->Rotation())) * (2 * kSteering));
}

void TrafficCar::Skid(float dt) {
    const Vec3 sliding = math::MoveTowards(math::Flatten(body->Velocity()), math::kZero, kGrip * dt);
    // Gravity is off for this body, so its height is steered to that of the lane where it stopped
    // driving.
    const float height = lane->PointAt(distance).y - body->Position().y;
    const float spin = math::MoveTowards(body->AngularVelocity().y, 0.f, kSpinGrip * dt);
    speed = math::Length(sliding);
    body->SetVelocity(sliding + math::kUp * (height * kSteering));
    body->SetAngularVelocity(math::kUp * spin + math::Cross(body->GetPose().Up(), math::kUp) * kSteering);
}

void TrafficCar::SetLamp(int slot, float& shown, float strength) {
    // The value is sent on when it changes. The glows start at -1, which no strength equals, so
    // the first call gets through; without a renderer `shown` stays untouched.
    if (renderer && std::exchange(shown, strength) != strength)
        renderer->SlotValues(slot).Set("_EmissiveStrength", strength);
}
