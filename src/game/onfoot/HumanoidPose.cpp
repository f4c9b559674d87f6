#include "game/onfoot/HumanoidPose.h"

#include <numbers>

#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Time.h"

namespace {

constexpr float kTau = 2.f * std::numbers::pi_v<float>;
constexpr float kBlendRate = 10.f;     ///< 1/s
constexpr float kLandingTime = 0.25f;  ///< s
constexpr float kRunSwing = 40.f;      ///< degrees at the hip

void Turn(Object* joint, float pitch, float yaw = 0.f, float roll = 0.f) {
    if (joint) joint->SetLocalRotation(math::Euler(pitch, yaw, roll));
}

}  // namespace

void HumanoidPose::OnCreate() {
    animator = Get<Animator>();
    if (pelvis) pelvisRest = pelvis->LocalPosition();
}

void HumanoidPose::OnLateUpdate() {
    if (!animator) return;
    const float dt = Time::Delta();
    const float speed = std::max(animator->GetFloat("Speed"), 0.f);
    const bool grounded = animator->GetBool("Grounded");
    const bool jumping = animator->GetBool("Jump") && !grounded;
    const bool falling = animator->GetBool("FreeFall") && !grounded;

    const float run = math::SmoothStep(0.f, 1.f, math::InverseLerp(walkSpeed, 0.85f * runSpeed, speed));
    const float stride = math::Lerp(walkStride, runStride, run);
    if (dt > 0.f) {
        phase = math::Repeat(phase + dt * animator->GetFloat("MotionSpeed") * speed / stride, 1.f);
        clock += dt;
        const float rate = math::Clamp01(dt * kBlendRate);
        tuck += ((jumping ? 1.f : 0.f) - tuck) * rate;
        spread += ((falling ? 1.f : 0.f) - spread) * rate;
        if (grounded && !wasGrounded) landing = 1.f;
        landing = std::max(landing - dt / kLandingTime, 0.f);
        wasGrounded = grounded;
    }

    // A step is half the stride; the swing is wide enough for the foot to cover it.
    const float moving = math::Clamp01(speed / 0.6f) * (1.f - tuck) * (1.f - spread);
    const float walkSwing = glm::degrees(std::asin(std::min(walkStride / 4.f / legLength, 0.9f)));
    const float swing = math::Lerp(walkSwing, kRunSwing, run) * moving;
    const float cycle = std::sin(kTau * phase);
    const float breath = std::sin(kTau * 0.25f * clock);
    const float sway = std::sin(kTau * 0.1f * clock) * (1.f - moving);

    const float bob = -std::abs(std::sin(kTau * phase)) * math::Lerp(0.025f, 0.06f, run) * moving;
    if (pelvis) {
        pelvis->SetLocalPosition(pelvisRest + Vec3(0.f, bob - 0.12f * landing - 0.1f * tuck, 0.f));
        Turn(pelvis, 0.f, 4.f * cycle * moving, 1.5f * sway);
    }
    Turn(torso, 1.2f * breath * (1.f - moving) + 10.f * run * moving + 15.f * tuck + 12.f * landing,
         -6.f * cycle * moving, -1.5f * sway);
    Turn(head, -0.8f * breath - 8.f * run * moving - 10.f * tuck);

    for (const Side side : {kLeft, kRight}) {
        // Out to the side is a negative roll on the left.
        const float sign = side == kLeft ? 1.f : -1.f;
        const float legCycle = cycle * sign;
        // The knee folds while the leg swings forward, and far more in a run.
        const float swingPhase =
            std::max(0.f, std::cos(kTau * phase + (side == kLeft ? 0.f : std::numbers::pi_v<float>)));
        const float knee = (math::Lerp(8.f, 30.f, run) + math::Lerp(30.f, 85.f, run) * swingPhase) * moving;
        Turn(upperLeg[side], -swing * legCycle - 70.f * tuck - 25.f * landing - 10.f * spread, 0.f,
             -sign * 6.f * spread);
        Turn(lowerLeg[side], knee + 100.f * tuck + 45.f * landing + 20.f * spread);
        Turn(foot[side], -0.3f * knee * moving - 20.f * tuck - 20.f * landing);

        const float armSwing = math::Lerp(0.8f, 1.1f, run) * swing * legCycle;
        Turn(upperArm[side], armSwing - 30.f * tuck, 0.f,
             -sign * (4.f + 1.f * breath * (1.f - moving) + 75.f * spread + 15.f * tuck));
        Turn(lowerArm[side], -(math::Lerp(12.f, 85.f, run) * moving + 8.f + 50.f * tuck));
    }
}
