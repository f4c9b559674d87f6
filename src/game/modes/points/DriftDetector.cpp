/*
 * Turns the motion of this player's car into calls on the points service. `OnFixedUpdate` adds up
 * physics time and runs `Measure` once an interval is full; `Measure` sorts out the cases that
 * cannot score and passes the slide angle to `ScoreAngle`. `wasDrifting` and `outOfRangeTimer`
 * carry a drift from one measurement to the next, while collisions and `BlockScoring` cut in from
 * outside. The off-road flag is static and is written through a callback hooked up in `OnStart`.
 */
#include "game/modes/points/DriftDetector.h"

#include "engine/physics/Collision.h"
#include "engine/scene/Time.h"
#include "game/common/PlayMode.h"
#include "game/modes/points/SkarvelPointManager.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/vehicle/Vehicle.h"
#include "net/rooms/View.h"

namespace {

constexpr float kStillSqr = 0.01f;  ///< (m/s)^2 below which the car does not move
constexpr int kAnalyticsEveryFrames = 60;
constexpr float kAnalyticsPointsScale = 10.f;

}  // namespace

// A band includes its lower edge: 40 gives 2 and 70 gives 3, and 100 still gives 3. With
// `driftAngleMin` set to 10, a slide of 15 degrees would count as a drift but earn 0.
int DriftDetector::AngleTier(float degrees) {
    if (degrees >= 20.f && degrees < 40.f) return 1;
    if (degrees >= 40.f && degrees < 70.f) return 2;
    if (degrees >= 70.f && degrees <= 100.f) return 3;
    return 0;
}

bool DriftDetector::ScoringBlocked() const {
    return !Time::Reached(noScoreUntilTime);
}

void DriftDetector::BlockScoring(float seconds) {
    // The later end wins, so a short block never cuts a longer one: blocked until 12, a call at 11
    // for 0.5 s leaves it at 12.
    if (seconds > 0.f) noScoreUntilTime = std::max(noScoreUntilTime, Time::Now() + seconds);
}

bool DriftDetector::IsCarCollision(const Collider* other) const {
    if (!other) return false;
    // An empty mask skips this test, and a vehicle among the collider's parents decides alone.
    if (carCollisionLayers != LayerMask() && carCollisionLayers.Has(other->GetLayer())) return true;
    const auto* car = other->GetInParent<Durvane::Vehicle>();
    return car && car != vehicle.Get();
}

bool DriftDetector::IsRemoteMultiplayerView() const {
    return *PlayMode::isMultiplayer && view && !view->IsMine();
}

void DriftDetector::StopDrift(float idleDt) {
    if (auto* points = SkarvelPointManager::Instance()) {
        points->HandleDriftStop();
        // A caller without a measured time passes 0, and one interval is counted instead.
        points->UpdateIdleTimer(idleDt > 0.f ? idleDt : updateInterval);
    }
    wasDrifting = false;
}

bool DriftDetector::IsCarInAir() const {
    if (!vehicle) return false;
    int onGround = 0;
    for (int index = 0; index < 2; ++index) {
        Durvane::Axle* axle = vehicle->getAxle(index);
        if (!axle) continue;
        onGround += axle->getLeftWheel().hasContact() + axle->getRightWheel().hasContact();
    }
    // One wheel on the ground still counts as in the air, two do not; an axle that is missing adds
    // none.
    return onGround < 2;
}

void DriftDetector::OnCreate() {
    if (!vehicle) vehicle = Get<Durvane::Vehicle>();
    view = Get<rooms::View>();
}

// Only this player's car tells whether it is on the road; the flag is shared, and other cars would overwrite it.
void DriftDetector::OnStart() {
    if (!vehicle || IsRemoteMultiplayerView()) return;
    *isOffroad = false;
    vehicle->reportOffroad = [](bool offroad) { *isOffroad = offroad; };
}

void DriftDetector::OnDestroy() {
    if (vehicle && !IsRemoteMultiplayerView()) vehicle->reportOffroad = nullptr;
}

void DriftDetector::OnUpdate() {
    if (IsRemoteMultiplayerView() || !vehicle) return;
    if (auto* points = SkarvelPointManager::Instance()) points->UpdateMaxSpeed(vehicle->getKMHSpeed());
}

void DriftDetector::OnFixedUpdate() {
    if (IsRemoteMultiplayerView()) return;
    if (!vehicle) return StopDrift(0.f);
    auto* points = SkarvelPointManager::Instance();
    if (!points) return;

    const float step = Time::Delta();
    // At 72 km/h, 20 m/s, a step of 0.02 s adds 0.4 m. It is added before the interval check, so
    // no step is left out.
    points->totalDistanceDrive += vehicle->getKMHSpeed() / 3.6f * step;
    updateTimer += step;
    if (updateTimer < updateInterval) return points->UpdateIdleTimer(step);
    // Hands over all the time gathered, not just one interval: with steps of 0.015 s the second
    // brings 0.03 s, and `Measure` gets all of it.
    const float dt = std::exchange(updateTimer, 0.f);
    Measure(dt);
}

// Needs both the vehicle and the points service, which `OnFixedUpdate` has checked.
void DriftDetector::Measure(float dt) {
    auto& points = *SkarvelPointManager::Instance();
    const RigidBody* body = vehicle->getBody();
    const Vec3 velocity = body ? body->Velocity() : Vec3(0.f);
    const float speed = math::Length(velocity) * 3.6f;
    // Moving clears the idle clock whatever else this measurement finds, off the road and while blocked too.
    if (speed > SkarvelPointManager::kMovingSpeed) points.idleTimeValue = 0.f;
    points.UpdateIdleStatus(dt);

    if (ScoringBlocked()) {
        if (wasDrifting) return StopDrift(dt);
        return points.UpdateIdleTimer(dt);
    }
    if (*isOffroad) return StopDrift(dt);
    // Compares squares: 0.01 stands for 0.1 m/s. A vehicle without a body has zero velocity and
    // ends here too.
    if (math::SqrLength(velocity) < kStillSqr) return StopDrift(dt);

    // These clocks come after the checks above, so they stand still while the car is blocked, off
    // the road or at rest, but run below the drift speed.
    points.HandleTopSpeed(speed, dt);
    points.HandleCleanRun(speed, dt);
    if (speed < minSpeedForDriftKph) return StopDrift(dt);

    const Vec3 flat = math::Flatten(velocity);
    // A car falling straight down is fast enough but has no direction along the ground, and a zero
    // vector cannot be normalized.
    if (math::SqrLength(flat) < kStillSqr) return StopDrift(dt);
    const Vec3 heading = math::Normalize(math::Flatten(GetObject().Forward()));
    ScoreAngle(math::Angle(heading, math::Normalize(flat)), speed, dt);
}

void DriftDetector::ScoreAngle(float angle, float speed, float dt) {
    auto& points = *SkarvelPointManager::Instance();
    if (angle >= driftAngleMin && angle <= driftAngleMax) {
        outOfRangeTimer = 0.f;
        // 50 degrees are tier 2, so with a multiplier of 1 the rate is 2 points a second;
        // analytics gets it times ten, as 20.
        const float perSecond = static_cast<float>(AngleTier(angle)) * pointsGainMultiplier;
        points.HandleDriftUpdate(perSecond, dt);
        const auto analytics = AnalyticsManager::Instance();
        if (analytics && Time::Frame() % kAnalyticsEveryFrames == 0)
            analytics->TrackDrift(angle, speed, math::RoundToInt(perSecond * kAnalyticsPointsScale));
        wasDrifting = true;
        return;
    }
    if (!wasDrifting) return points.UpdateIdleTimer(dt);
    // Short gaps keep the drift alive: with a grace of 1 s, about 50 measurements of 0.02 s pass
    // before it stops, and one back in range sets the clock to 0.
    outOfRangeTimer += dt;
    if (outOfRangeTimer < graceTime) return;
    StopDrift(dt);
    outOfRangeTimer = 0.f;
}

void DriftDetector::OnCollisionEnter(const Collision& collision) {
    if (IsRemoteMultiplayerView()) return;
    if (IsCarCollision(&collision.collider)) {
        BlockScoring(crashNoScoreDuration);
        if (const auto analytics = AnalyticsManager::Instance()) analytics->TrackCrash();
    }
    if (auto* points = SkarvelPointManager::Instance()) points->HandleCollisionReset();
    // Cleared here, so that the next measurement out of range goes straight to the idle timer and
    // gets no grace time.
    wasDrifting = false;
}
