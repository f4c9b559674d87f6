#pragma once

#include <array>

#include "engine/scene/Component.h"

class Animator;

/// Poses a jointed figure each frame from its `Animator`: breathing at rest, a walk and a run blended by "Speed" with
/// feet that keep their place on the ground, a tuck for "Jump", arms out in "FreeFall", and a dip on landing. Each
/// joint is an object whose rotation is set; the pelvis also bobs.
class HumanoidPose : public Component {
public:
    enum Side { kLeft, kRight };

    Ref<Object> pelvis;
    Ref<Object> torso;
    Ref<Object> head;
    std::array<Ref<Object>, 2> upperArm;
    std::array<Ref<Object>, 2> lowerArm;
    std::array<Ref<Object>, 2> upperLeg;
    std::array<Ref<Object>, 2> lowerLeg;
    std::array<Ref<Object>, 2> foot;
    float thighLength = 0.44f;  ///< m from the hip to the knee
    float shinLength = 0.42f;   ///< m from the knee to the ankle
    float walkSpeed = 2.f;      ///< m/s
    float runSpeed = 5.335f;    ///< m/s
    float walkStride = 1.4f;    ///< m in a cycle of two steps
    float runStride = 2.2f;     ///< m

    float Phase() const { return phase; }

private:
    void OnCreate() override;
    void OnLateUpdate() override;

    /// The thigh's and the knee's pitch, in degrees, that put the ankle at `target` from the hip (x ahead, y up).
    std::pair<float, float> Reach(Vec2 target) const;

    Ref<Animator> animator;
    Vec3 pelvisRest{0.f};
    float phase = 0.f;  ///< cycles
    float clock = 0.f;  ///< s
    float tuck = 0.f;
    float spread = 0.f;
    float landing = 0.f;
    bool wasGrounded = true;
};
