#pragma once

#include "engine/scene/Component.h"

class Animator;
class CharacterController;
class OnFootInput;

/// Walks the player's character in the direction the camera looks, turns it smoothly towards where it goes, lets it
/// sprint and jump, and tells its `Animator` what it does: "Speed", "MotionSpeed", "Grounded", "Jump" and "FreeFall".
class ThirdPersonController : public Component {
public:
    Ref<Object> camera;                ///< whose yaw is ahead; the world's z without one
    float MoveSpeed = 2.f;             ///< m/s
    float SprintSpeed = 5.335f;        ///< m/s
    float RotationSmoothTime = 0.12f;  ///< s
    float SpeedChangeRate = 10.f;      ///< 1/s
    float JumpHeight = 1.2f;           ///< m
    float JumpTimeout = 0.3f;          ///< s on the ground before the next jump
    float FallTimeout = 0.15f;         ///< s in the air before it counts as falling

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

    void JumpAndFall(float dt);
    void Walk(float dt);

    Ref<CharacterController> controller;
    Ref<OnFootInput> input;
    Ref<Animator> animator;
    float speed = 0.f;
    float animationBlend = 0.f;
    float targetRotation = 0.f;
    float rotationVelocity = 0.f;
    float jumpTimeoutDelta = 0.f;
    float fallTimeoutDelta = 0.f;
    bool jumping = false;
    bool freeFalling = false;
};
