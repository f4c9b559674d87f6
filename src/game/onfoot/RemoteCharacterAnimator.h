#pragma once

#include "engine/scene/Component.h"

class Animator;

/// Animates another player's avatar from how it moves on this device and from the jump flags that their game streams.
class RemoteCharacterAnimator : public Component {
public:
    float sprintSpeed = 5.335f;  ///< m/s
    float blendDampTime = 10.f;  ///< 1/s

    void ApplyJumpState(bool grounded, bool jumping, bool freeFalling);

    /// Animation events of the clips; an avatar makes no sound.
    void OnFootstep() {}
    void OnLand() {}

    float AnimationBlend() const { return _animationBlend; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

    Ref<Animator> _animator;
    Vec3 _lastPosition{0.f};
    float _animationBlend = 0.f;
    bool _isGrounded = true;
    bool _isJumping = false;
    bool _isFreeFalling = false;
};
