/*
 * Searches a sphere around the player's car at a fixed interval, measures the closest surface in
 * it, and reports a near miss once that surface is no longer ahead. OnUpdate decides whether a
 * search may run, DetectNearMiss finds the distance, and PointsFor turns it into a band's points.
 * The points service then applies its own cooldowns before it banks them. OnCollisionEnter pushes
 * noScoreUntilTime forward, which keeps OnUpdate from searching for a while after a crash.
 */
#include "game/modes/points/NearMissDetector.h"

#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "game/common/PlayMode.h"
#include "game/modes/points/DriftDetector.h"
#include "game/modes/points/SkarvelPointManager.h"
#include "game/vehicle/Vehicle.h"
#include "net/rooms/View.h"

namespace {

// The cosine of about 78 degrees: an object level with the car gives 0 and can pay, one 45 degrees
// ahead gives 0.71 and must wait.
constexpr float kAheadDot = 0.2f;  ///< above it, the object is still in front of the car
constexpr float kTiny = 0.00001f;

// A zero vector makes the later dot product 0, which counts as not ahead.
Vec3 DirectionOrZero(Vec3 v) {
    return math::Length(v) < kTiny ? Vec3(0.f) : math::Normalize(v);
}

}  // namespace

bool NearMissDetector::IsRemoteMultiplayerView() const {
    return *PlayMode::isMultiplayer && view && !view->IsMine();
}

bool NearMissDetector::IsCarCollision(const Collider* other) const {
    if (!other) return false;
    // A mask left at its default skips this test, so the vehicle lookup decides alone.
    if (carCollisionLayers != LayerMask() && carCollisionLayers.Has(other->GetLayer())) return true;
    const auto* car = other->GetInParent<Durvane::Vehicle>();
    return car && car != vehicle.Get();
}

void NearMissDetector::OnCreate() {
    if (!vehicle) vehicle = Get<Durvane::Vehicle>();
    if (!driftDetector) driftDetector = Get<DriftDetector>();
    view = Get<rooms::View>();
}

void NearMissDetector::OnUpdate() {
    if (IsRemoteMultiplayerView()) return;
    // The timer stands still while scoring is blocked, so the wait resumes where it stopped.
    if (!Time::Reached(noScoreUntilTime) || (driftDetector && driftDetector->ScoringBlocked())) return;
    timer += Time::Delta();
    if (timer < checkInterval) return;
    timer = 0.f;
    DetectNearMiss();
}

void NearMissDetector::DetectNearMiss() {
    if (!vehicle || vehicle->getKMHSpeed() < minSpeedKmh) return;
    const float radius = std::max({nearMissDistance, closeMissDistance, oneTouchMissDistance});
    const Vec3 centre = GetObject().Position();
    const std::span<Collider*> found =
        physics::OverlapSphere(centre, radius, nearMissColliders, {.layers = targetLayers});
    if (found.empty()) return;

    float closest = math::kInfinity;
    Vec3 closestPoint = centre;
    for (Collider* collider : found) {
        const Vec3 point = collider->ClosestPoint(centre);
        const float distance = math::Distance(centre, point);
        if (distance >= closest) continue;
        closest = distance;
        closestPoint = point;
    }

    const Vec3 toObject = DirectionOrZero(closestPoint - centre);
    const Vec3 heading = DirectionOrZero(vehicle->getVelocity());
    if (math::Dot(toObject, heading) > kAheadDot || closest <= contactNoScoreDistance) return;
    auto* points = SkarvelPointManager::Instance();
    if (!points) return;
    if (const int earned = PointsFor(closest); earned > 0) points->HandleNearMiss(earned);
}

// The caller must have checked that the points service exists. The tightest band is tested first
// because the bands are nested: with the defaults 1.2 m pays 250, 1.5 m pays 100, 2 m pays 50 and
// exactly 2.6 m pays nothing.
int NearMissDetector::PointsFor(float distance) const {
    const auto* points = SkarvelPointManager::Instance();
    if (distance < oneTouchMissDistance) return points->oneTouchMissPoints;
    if (distance < closeMissDistance) return points->closeMissPoints;
    if (distance < nearMissDistance) return points->nearMissPoints;
    return 0;
}

void NearMissDetector::OnCollisionEnter(const Collision& collision) {
    if (IsRemoteMultiplayerView() || !IsCarCollision(&collision.collider)) return;
    noScoreUntilTime = Time::Now() + crashNoScoreDuration;
}
