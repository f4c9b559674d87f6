/*
 * Puts a car back at a road point, at once on request or after a countdown. Both ways end in
 * `RespawnToNearestPoint`, which picks a point and starts `MoveTo`. That routine switches
 * components and collisions off, places the body, waits for a physics step and switches them on
 * again. `OnStart` must have run before, as it finds the body, the points and the components to
 * switch off. `move` and `nextAllowedTime` keep moves from overlapping or following too closely.
 */
#include "game/carsystems/respawn/RoadRespawn.h"

#include "engine/core/Text.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/common/PlayMode.h"
#include "net/rooms/View.h"

namespace {

bool BelongsToSimulation(const Component& component) {
    // The compiler's name for a type spells out its namespace too.
    return Text::Contains(typeid(component).name(), "Durvane");
}

void Halt(RigidBody& body) {
    body.SetVelocity({});
    body.SetAngularVelocity({});
}

}  // namespace

void RoadRespawn::RespawnToNearestPoint() {
    // A request that comes during a move or the cooldown is dropped, not kept for later.
    if (!rb || !CanControlRespawn() || move.IsRunning() || !Time::Reached(nextAllowedTime)) return;
    if (roadPoints.empty()) return Log::Warning("RoadRespawn: No road points assigned/found.");
    const Object* point = NearestPoint();
    if (!point) return Log::Warning("RoadRespawn: No valid closest point found.");
    move = Start(MoveTo(point->WorldPose()));
}

void RoadRespawn::StartRespawnCountdown(float delaySeconds) {
    if (!CanControlRespawn()) return;
    respawnCoroutine.Stop();
    respawnCoroutine = Start(RespawnAfter(delaySeconds));
}

void RoadRespawn::CancelRespawnCountdown() {
    if (CanControlRespawn()) respawnCoroutine.Stop();
}

bool RoadRespawn::CanControlRespawn() const {
    const auto* view = Get<rooms::View>();
    // Offline, or on a car without a view, there is no owner to ask, so the answer is yes.
    return !*PlayMode::isMultiplayer || !view || view->IsMine();
}

void RoadRespawn::OnStart() {
    rb = Get<RigidBody>();
    if (autoFindPoints && roadPoints.empty()) {
        for (Object* point : scene::FindAllWithTag(respawnPointTag)) roadPoints.push_back(point);
    }
    if (autoDisableDurvaneBehaviours) {
        for (Component* component : GetObject().GetAllInChildren<Component>(Search::IncludeInactive)) {
            if (BelongsToSimulation(*component)) cachedDisableList.push_back(component);
        }
    }
    for (Component* extra : extraDisableDuringRespawn) {
        // This component runs the move, so it must not switch itself off.
        if (extra != this) cachedDisableList.push_back(extra);
    }
}

const Object* RoadRespawn::NearestPoint() const {
    const Object* nearest = nullptr;
    const Object* nearestFree = nullptr;
    float shortest = INFINITY;
    float shortestFree = INFINITY;
    for (const Object* point : roadPoints) {
        if (!point) continue;
        const Vec3 offset = point->Position() - GetObject().Position();
        // Height is ignored: a point 10 m higher and 3 m to the side counts as 3 m away. Squares
        // are enough for comparing.
        const float squared = offset.x * offset.x + offset.z * offset.z;
        if (squared < shortest) shortest = squared, nearest = point;
        // The space is tested only for a point that would beat the best free one, which saves
        // physics queries. With points at 5 m (taken), 8 m (free) and 12 m, the last is never
        // tested.
        if (squared < shortestFree && IsFree(*point)) shortestFree = squared, nearestFree = point;
    }
    // A car put down on another would crash into it; only when every point is taken is the nearest used.
    return nearestFree ? nearestFree : nearest;
}

bool RoadRespawn::IsFree(const Object& point) const {
    std::array<Collider*, 4> found;
    // Traffic that comes up from behind must have room to stop.
    const Pose space{
        point.Position() + point.Up() * (respawnHeightOffset + clearance.y) - point.Forward() * kLookBehind,
        point.Rotation()};
    // The centre moves back by 30 m and the half length grows by 30 m, so the front stays put:
    // with the default clearance the box runs from 2.8 m ahead of the point to 62.8 m behind it.
    const Vec3 room = clearance + Vec3(0.f, 0.f, kLookBehind);
    // The car's own body is ignored, or a car standing at the point would block itself. Only
    // emptiness matters, so a few result slots do.
    return physics::OverlapBox(space, room, found, {.layers = kOccupants, .ignoredBody = rb}).empty();
}

Routine RoadRespawn::RespawnAfter(float delaySeconds) {
    co_await Seconds(delaySeconds);
    RespawnToNearestPoint();
}

// The pose is taken by value because the routine still lives after its caller has returned.
Routine RoadRespawn::MoveTo(Pose point) {
    nextAllowedTime = Time::Now() + respawnCooldown;
    std::vector<Ref<Component>> switchedOff;
    for (Component* component : cachedDisableList) {
        // Only components that are on are noted, so one that was already off stays off after the
        // move.
        if (!component || !component->IsEnabled()) continue;
        component->SetEnabled(false);
        switchedOff.push_back(component);
    }

    Halt(*rb);
    // Without collisions and as a kinematic body, the car can jump there without pushing anything
    // on the way.
    rb->SetDetectCollisions(false);
    rb->SetKinematic(true);
    rb->SetPose({point.position + math::kUp * respawnHeightOffset, point.rotation});
    co_await NextFixedStep();

    rb->SetKinematic(false);
    rb->SetDetectCollisions(true);
    // Stopped once more now that forces act again, so the car drops from the raised pose without
    // leftover speed.
    Halt(*rb);
    rb->WakeUp();
    for (Component* component : switchedOff) {
        if (component) component->SetEnabled(true);
    }
}
