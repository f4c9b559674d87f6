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

void Turn(Object* joint, float pitch, float yaw = 0.f, float roll = 0.f) {
    if (joint) joint->SetLocalRotation(math::Euler(pitch, yaw, roll));
}

}  // namespace

std::pair<float, float> HumanoidPose::Reach(Vec2 target) const {
    const float thigh = thighLength, shin = shinLength;
    const float distance = std::clamp(math::Length(target), std::abs(thigh - shin) + 1e-3f, thigh + shin - 1e-4f);
    const float inner =
        std::acos(std::clamp((thigh * thigh + shin * shin - distance * distance) / (2.f * thigh * shin), -1.f, 1.f));
    const float spread = std::acos(
        std::clamp((thigh * thigh + distance * distance - shin * shin) / (2.f * thigh * distance), -1.f, 1.f));
    // From straight down, ahead is positive; the knee goes ahead of the line to the foot.
    const float toward = std::atan2(target.x, -target.y);
    return {-glm::degrees(toward + spread), glm::degrees(std::numbers::pi_v<float> - inner)};
}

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

    // Each foot stays on the ground for a share of the cycle and is carried back under the hip at the figure's speed,
    // then swings forward through the air. A run has the shorter share, and flies between its steps.
    const float moving = math::Clamp01(speed / 0.6f) * (1.f - tuck) * (1.f - spread);
    const float stance = math::Lerp(0.62f, 0.3f, run);
    const float reach = stance * stride / 2.f * moving;  // m ahead of and behind the hip
    const float breath = std::sin(kTau * 0.25f * clock);
    const float sway = std::sin(kTau * 0.1f * clock) * (1.f - moving);

    // The hip stays as high as the farther foot allows, so that each leg reaches its foot, slightly bent at most.
    std::array<float, 2> along{}, lift{};
    for (const Side side : {kLeft, kRight}) {
        const float p = math::Repeat(phase + (side == kLeft ? 0.f : 0.5f), 1.f);
        if (p < stance) {
            along[side] = reach * (1.f - 2.f * p / stance);
        } else {
            const float q = (p - stance) / (1.f - stance);
            along[side] = -reach * std::cos(std::numbers::pi_v<float> * q);
            lift[side] = std::sin(std::numbers::pi_v<float> * q) * moving;
        }
    }
    const float leg = 0.98f * (thighLength + shinLength);
    const float farthest = std::max(std::abs(along[kLeft]), std::abs(along[kRight]));
    const float standing = thighLength + shinLength;
    const float drop = (standing - std::sqrt(leg * leg - farthest * farthest)) * moving;

    std::array<float, 2> hip{}, knee{};
    const float stepHeight = math::Lerp(0.1f, 0.22f, run);
    for (const Side side : {kLeft, kRight}) {
        const Vec2 target{along[side], -(standing - drop) + stepHeight * lift[side]};
        std::tie(hip[side], knee[side]) = Reach(target);
    }
    if (pelvis) {
        pelvis->SetLocalPosition(pelvisRest + Vec3(0.f, -drop - 0.12f * landing - 0.1f * tuck, 0.f));
        Turn(pelvis, 0.f, 0.3f * (hip[kRight] - hip[kLeft]) * moving, 0.f);
    }
    Turn(torso, 1.2f * breath * (1.f - moving) + 10.f * run * moving + 15.f * tuck + 12.f * landing,
         -0.4f * (hip[kRight] - hip[kLeft]) * moving, 1.5f * sway);
    Turn(head, -0.8f * breath - 8.f * run * moving - 10.f * tuck, 0.f, -1.f * sway);

    for (const Side side : {kLeft, kRight}) {
        // Out to the side is a negative roll on the left.
        const float sign = side == kLeft ? 1.f : -1.f;
        const float thigh = hip[side] - 70.f * tuck - 25.f * landing - 10.f * spread;
        const float shin = knee[side] + 100.f * tuck + 45.f * landing + 20.f * spread;
        Turn(upperLeg[side], thigh, 0.f, -sign * 6.f * spread);
        Turn(lowerLeg[side], shin);
        // The sole stays level on the ground, and the toes hang a little in the air.
        Turn(foot[side], -(thigh + shin) + 15.f * lift[side] + 10.f * spread);

        const float armSwing = -math::Lerp(0.9f, 1.2f, run) * hip[side];
        Turn(upperArm[side], armSwing - 30.f * tuck, 0.f,
             -sign * (4.f + 1.f * breath * (1.f - moving) + 75.f * spread + 15.f * tuck));
        Turn(lowerArm[side], -(math::Lerp(12.f, 85.f, run) * moving + 8.f + 50.f * tuck));
    }
}
