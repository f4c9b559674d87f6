/*
 * Works out an avatar's walking speed from how far it moved since the last frame, smooths it and
 * passes it to the Animator with the jump flags last given to ApplyJumpState. The speed is never
 * streamed.
 */
#include "game/onfoot/RemoteCharacterAnimator.h"

#include "engine/math/Scalar.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Time.h"

void RemoteCharacterAnimator::ApplyJumpState(bool grounded, bool jumping, bool freeFalling) {
    _isGrounded = grounded;
    _isJumping = jumping;
    _isFreeFalling = freeFalling;
}

void RemoteCharacterAnimator::OnCreate() {
    _animator = Get<Animator>();
}

void RemoteCharacterAnimator::OnEnable() {
    // Measuring starts from here, so the distance from where the avatar was last shown does not
    // count as speed.
    _lastPosition = GetObject().Position();
    _animationBlend = 0.f;
    _isGrounded = true;
    _isJumping = _isFreeFalling = false;
}

void RemoteCharacterAnimator::OnUpdate() {
    const float dt = Time::Delta();
    const Vec3 position = GetObject().Position();
    // Without time (the settings or the results open in a room) there is no speed to measure: the pose stays.
    if (dt > 0.f) {
        // Height is left out, so a jump or a fall does not look like running.
        const float speed = math::Length(Vec2(position.x - _lastPosition.x, position.z - _lastPosition.z)) / dt;
        // The cap keeps a sudden correction of the position from blending past the sprint.
        _animationBlend += (std::min(speed, sprintSpeed) - _animationBlend) * math::Clamp01(dt * blendDampTime);
        if (_animationBlend < 0.01f) _animationBlend = 0.f;
        _lastPosition = position;
    }
    if (!_animator) return;
    _animator->SetFloat("Speed", _animationBlend);
    _animator->SetFloat("MotionSpeed", _animationBlend > 0.01f ? 1.f : 0.f);
    _animator->SetBool("Grounded", _isGrounded);
    _animator->SetBool("Jump", _isJumping);
    _animator->SetBool("FreeFall", _isFreeFalling);
}
