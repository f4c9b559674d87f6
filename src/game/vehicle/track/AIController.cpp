/*
 * Steers a car towards a point ahead on the spline, shifted sideways when other bodies are near,
 * and picks throttle and brake from how much the path turns further on. OnUpdate fixes the order:
 * the closest parameter comes first, as both the look-ahead and the rescue start from it, and the
 * obstacle scan comes before the steering, which reads mLateralDelta. The chosen inputs are kept
 * in members and handed to the vehicle together.
 */
#include "game/vehicle/track/AIController.h"

#include "engine/debug/DebugLines.h"
#include "engine/scene/Time.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/track/SplineTool.h"

namespace Durvane {
namespace {

constexpr float kDefaultSpeed = 20.f;  ///< km/h
/// Above this many km/h every look-ahead grows with the speed.
constexpr float kBaseSpeed = 40.f;
constexpr float kAimDistance = 10.f;      ///< m
constexpr float kCornerDistance = 14.5f;  ///< m beyond the aim point
constexpr float kSpeedTolerance = 10.f;   ///< km/h too fast before it brakes, and again until it brakes fully

constexpr float kProbeHeight = 0.5f;  ///< m
constexpr float kProbeLength = 2.5f;
constexpr float kDiagonalProbeLength = 3.5f;
constexpr float kSwerve = 5.f;       ///< m
constexpr float kSwerveRate = 1.5f;  ///< 1/s
constexpr float kReturnRate = 0.5f;
constexpr float kNotableSwerve = 0.25f;  ///< m

constexpr float kStuckSpeed = 10.f;  ///< km/h
constexpr float kStuckTime = 5.f;    ///< s

}  // namespace

void AIController::OnStart() {
    if (!Vehicle) Vehicle = Get<Durvane::Vehicle>();
    if (SpeedCurve.KeyCount() < 2) SpeedCurve = Curve::Constant(kDefaultSpeed);
}

void AIController::OnUpdate() {
    // Returning here leaves the vehicle with the inputs it was last given.
    if (!Active || !Vehicle || !SplineTool::isUsable(Spline)) return;
    // At 80 km/h the reach is 2, so the aim point lies 20 m ahead; up to 40 km/h it stays at 1.
    const float reach = std::max(Vehicle->getKMHSpeed() / kBaseSpeed, 1.f);
    mCurrentSplineParam = Spline->getClosestParam(Vehicle->mBody->Position());
    float param = mCurrentSplineParam;
    const Vec3 aim = Spline->moveParam(param, kAimDistance * reach);
    scanForObstacles(reach);
    chooseSteering(aim);
    // The first moveParam has already advanced param to the aim point, so this goes on from there:
    // 15.5 m further at a reach of 1.
    Spline->moveParam(param, kCornerDistance * reach + 1.f);
    chooseSpeed(Spline->getTangent(param));

    Vehicle->mEngine.setThrottle(mEngineInput);
    Vehicle->mTransmission.setThrottleState(mThrottleState);
    Vehicle->setBraking(mBrakeInput, false);
    Vehicle->setSteering(mSteeringInput);
    rescueIfStuck();
}

std::optional<bool> AIController::probe(Vec3 localDirection, float length) const {
    const Pose& pose = Vehicle->mBody->GetPose();
    const Ray ray{pose.position + math::kUp * kProbeHeight, pose.TransformDirection(math::Normalize(localDirection))};
    debug::Line(ray.origin, ray.PointAt(length));
    const auto hit = physics::Raycast(ray.origin, ray.direction, length, {.ignoredBody = Vehicle->mBody});
    if (!hit) return std::nullopt;
    return hit->Body() != nullptr;
}

void AIController::scanForObstacles(float reach) {
    const auto isBeside = [this](Vec3 side) {
        // Whatever the square ray hits decides: a collider without a body gives false, and the
        // diagonal ray isn't cast.
        if (const auto square = probe(side, kProbeLength)) return *square;
        return probe(side + 1.5f * math::kForward, kDiagonalProbeLength).value_or(false);
    };
    const bool front = probe(math::kForward, kProbeLength * (reach + 1.f)).value_or(false);
    const bool left = isBeside(math::kLeft);
    const bool right = isBeside(math::kRight);

    const float target = front || left ? kSwerve : (right ? -kSwerve : 0.f);
    // The step shrinks as the target nears: in a frame of 0.02 s, 0 moves to 0.15 m on the way to
    // 5, while 5 returns only to 4.95 m.
    mLateralDelta = math::Lerp(mLateralDelta, target, Time::Delta() * (target != 0.f ? kSwerveRate : kReturnRate));
}

void AIController::chooseSteering(Vec3 aim) {
    const Pose& pose = Vehicle->mBody->GetPose();
    aim += pose.Right() * mLateralDelta;
    debug::Line(pose.position, aim, std::abs(mLateralDelta) > kNotableSwerve ? Color::Red() : Color::Green());
    mSteeringInput = math::SignedAngle(pose.Forward(), aim - pose.position, math::kUp) / 90.f;
}

void AIController::chooseSpeed(Vec3 tangentAhead) {
    const float turn = math::Angle(Vehicle->mBody->GetPose().Right(), Utility::q90cw * tangentAhead);
    const float excess = Vehicle->getKMHSpeed() - SpeedCurve.Evaluate(turn);
    // With 20 km/h allowed, 30 gives no brake, 35 gives half and 40 gives full. From 20 to 30 the
    // car coasts, with neither engine input nor brake.
    mBrakeInput = math::Clamp01(excess / kSpeedTolerance - 1.f);
    mThrottleState = mBrakeInput == 0.f ? 1 : 0;
    mEngineInput = excess < 0.f ? 1.f : 0.f;
}

void AIController::rescueIfStuck() {
    // Slow spells add up, since going faster doesn't clear the time; only a rescue does.
    if (Vehicle->getKMHSpeed() < kStuckSpeed) mNoVelocityTime += Time::Delta();
    if (mNoVelocityTime <= kStuckTime) return;
    mNoVelocityTime = 0.f;
    const Pose pose = Spline->getPose(mCurrentSplineParam);
    Vehicle->reset(pose.position, pose.rotation);
}

}  // namespace Durvane
