#include "support/TandemChaser.h"

#include "engine/input/InputFeed.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/modes/tandem/TandemDriftMode.h"
#include "game/modes/tandem/TandemGhost.h"
#include "game/shell/session/GameManager.h"
#include "game/vehicle/Vehicle.h"
#include "support/GameDriver.h"

namespace {

constexpr float kBehind = 4.f;      ///< m behind the ghost, in its perfect zone
constexpr float kFlank = 1.5f;      ///< m to the ghost's right, inside its body
constexpr float kAimAhead = 12.f;   ///< m ahead of the ghost at which it aims to come alongside
constexpr float kClosing = 3.f;     ///< m/s faster or slower than the ghost as it comes alongside
constexpr float kDeadAngle = 4.f;   ///< degrees within which it does not steer
constexpr float kKickAngle = 20.f;  ///< degrees of turn that call for the handbrake
constexpr double kKickPause = 0.7;  ///< s between two kicks

void Hold(Key key, bool on) {
    if (on) {
        input::feed::KeyDown(key);
    } else {
        input::feed::KeyUp(key);
    }
}

Object& Car() {
    return *GameManager::Instance()->car;
}

std::optional<Pose> Ghost() {
    const auto* mode = TandemMode::TandemDriftMode::Instance();
    const auto* ghost = mode ? mode->Ghost() : nullptr;
    return ghost ? ghost->GhostTransform() : std::nullopt;
}

/// Steers at `target`, and gives the angle to it and the car's forward direction.
float SteerAt(Vec3 target) {
    const Vec3 to = math::Flatten(target - Car().Position());
    const Vec3 forward = math::Normalize(math::Flatten(Car().Forward()));
    const float angle = math::SqrLength(to) < 1e-4f ? 0.f : math::SignedAngle(forward, math::Normalize(to), math::kUp);
    Hold(Key::D, angle > kDeadAngle);
    Hold(Key::A, angle < -kDeadAngle);
    return angle;
}

}  // namespace

void TandemChaser::Step(GameDriver& game) {
    const std::optional<Pose> ghost = Ghost();
    if (!ghost) return game.RunFor(0.05);
    const Vec3 moved = math::Flatten(ghost->position - lastGhost);
    if (math::Length(moved) > 0.05f) travel = math::Normalize(moved);
    lastGhost = ghost->position;
    const Vec3 target = ghost->position - travel * kBehind;
    const float angle = SteerAt(target);
    const float gap = math::Length(math::Flatten(target - Car().Position()));
    const bool ahead = math::Dot(ghost->position - Car().Position(), travel) < 0.f;
    const float speed = Car().Get<Durvane::Vehicle>()->getKMHSpeed();
    Hold(Key::W, !ahead && gap > 1.f);
    Hold(Key::S, ahead && speed > 5.f);
    const bool kick = std::abs(angle) > kKickAngle && speed > 25.f && Time::Now() - lastKick > kKickPause;
    if (kick) lastKick = Time::Now();
    Hold(Key::Space, kick);
    game.RunFor(0.05);
}

bool TandemChaser::Touch(GameDriver& game) {
    const auto flashing = [] {
        const Object* flash = scene::FindObject("CollisionFlash");
        return flash && flash->Get<CanvasGroup>()->alpha > 0.f;
    };
    Vec3 last{0.f};
    double lastSeen = -1.;
    for (;;) {
        const std::optional<Pose> ghost = Ghost();
        if (!ghost) return false;
        const double now = Time::Now();
        const float ghostSpeed =
            lastSeen >= 0. && now > lastSeen
                ? math::Length(math::Flatten(ghost->position - last)) / static_cast<float>(now - lastSeen)
                : 0.f;
        last = ghost->position;
        lastSeen = now;
        // Nearly parallel to the ghost, towards a point inside its flank well ahead: the two meet side by side, which
        // is the only way their bodies let them come this close. It closes in faster than the ghost goes, and matches
        // its speed once beside it, so as not to run past.
        const Vec3 forward = math::Normalize(math::Flatten(ghost->rotation * math::kForward));
        const Vec3 right{forward.z, 0.f, -forward.x};
        SteerAt(ghost->position + right * kFlank + forward * kAimAhead);
        const float behind = math::Dot(math::Flatten(ghost->position - Car().Position()), forward);
        const float wanted = ghostSpeed + math::Clamp(behind, -kClosing, 3.f * kClosing);
        const float speed = Car().Get<Durvane::Vehicle>()->getVelocitySize();
        Hold(Key::W, speed < wanted);
        Hold(Key::S, speed > wanted + 1.f && speed > 1.f);
        Hold(Key::Space, false);
        game.RunFor(0.02);
        if (flashing()) break;
        game.Step();
    }
    ReleaseKeys();
    return true;
}

void TandemChaser::ReleaseKeys() {
    for (Key key : {Key::W, Key::S, Key::A, Key::D, Key::Space}) input::feed::KeyUp(key);
}

void TandemChaser::ChaseToTheEnd(GameDriver& game) {
    TandemChaser chaser;
    game.Await(
        "the end of the run",
        [&] {
            chaser.Step(game);
            return TandemMode::TandemDriftMode::Instance()->GetState() == TandemMode::TandemDriftMode::State::Finished;
        },
        120);
    ReleaseKeys();
}
