/*
 * Turns the requests in OnFootInput into movement of a CharacterController and into Animator
 * parameters. Each frame JumpAndFall settles the jump and the fall first, then Walk moves the
 * controller, and the results go to the Animator. The smoothed speed, the heading and the two
 * timers carry over between frames; OnEnable resets the motion but leaves the timers.
 */
#include "game/onfoot/ThirdPersonController.h"

#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Time.h"
#include "game/onfoot/OnFootInput.h"

void ThirdPersonController::OnCreate() {
    controller = Get<CharacterController>();
    input = Get<OnFootInput>();
    animator = Get<Animator>();
    targetRotation = GetObject().Angles().y;
}

void ThirdPersonController::OnEnable() {
    // Out of the car it starts from a standstill, facing the way it was put.
    speed = animationBlend = rotationVelocity = 0.f;
    jumping = freeFalling = false;
    targetRotation = GetObject().Angles().y;
}

void ThirdPersonController::OnUpdate() {
    const float dt = Time::Delta();
    // Paused, it keeps its pose.
    if (!(dt > 0.f) || !controller || !input) return;
    JumpAndFall(dt);
    Walk(dt);
    if (!animator) return;
    animator->SetFloat("Speed", animationBlend);
    animator->SetFloat("MotionSpeed", animationBlend > 0.01f ? 1.f : 0.f);
    animator->SetBool("Grounded", controller->IsGrounded());
    animator->SetBool("Jump", jumping);
    animator->SetBool("FreeFall", freeFalling);
}

void ThirdPersonController::JumpAndFall(float dt) {
    if (controller->IsGrounded()) {
        // The timer is refilled on the ground, so a step down shorter than FallTimeout does not
        // start the falling pose.
        fallTimeoutDelta = FallTimeout;
        jumping = freeFalling = false;
        if (input->jump && jumpTimeoutDelta <= 0.f) {
            // The take-off speed that just reaches JumpHeight is sqrt(2gh): with a gravity of 10
            // and a height of 1.2 m, about 4.9 m/s.
            controller->Jump(std::sqrt(2.f * JumpHeight * controller->gravity));
            jumping = true;
        }
        jumpTimeoutDelta = std::max(jumpTimeoutDelta - dt, 0.f);
    } else {
        // Refilled in the air and run down on the ground, so the wait for the next jump starts at
        // the landing.
        jumpTimeoutDelta = JumpTimeout;
        fallTimeoutDelta -= dt;
        if (fallTimeoutDelta < 0.f) freeFalling = true;
    }
    // A jump is not kept for the landing.
    input->jump = false;
}

void ThirdPersonController::Walk(float dt) {
    const float magnitude = std::min(math::Length(input->move), 1.f);
    const float targetSpeed = magnitude > 0.f ? (input->sprint ? SprintSpeed : MoveSpeed) : 0.f;
    // The stick scales the speed: half way while sprinting aims at about 2.67 m/s. At 60 frames a
    // second a sixth of the gap closes each frame.
    speed = math::Lerp(speed, targetSpeed * magnitude, dt * SpeedChangeRate);
    if (speed < 0.01f) speed = 0.f;
    animationBlend = math::Lerp(animationBlend, targetSpeed * magnitude, dt * SpeedChangeRate);
    if (animationBlend < 0.01f) animationBlend = 0.f;

    // Without input the heading stays, and the character slows down along it.
    if (magnitude > 0.f) {
        const float cameraYaw = camera ? camera->Angles().y : 0.f;
        // With x first, straight ahead is 0 degrees and right is 90, measured from the camera's
        // yaw.
        targetRotation = glm::degrees(std::atan2(input->move.x, input->move.y)) + cameraYaw;
        const float yaw =
            math::SmoothDampAngle(GetObject().Angles().y, targetRotation, rotationVelocity, RotationSmoothTime, dt);
        GetObject().SetRotation(math::Euler(0.f, yaw, 0.f));
    }
    // Movement follows the wanted heading at once, while the body is still turning towards it.
    controller->Move(math::Euler(0.f, targetRotation, 0.f) * math::kForward * speed, dt);
}
