#pragma once

#include <vector>

#include "engine/math/Pose.h"
#include "engine/scene/Component.h"

class BoxCollider;
struct Bounds;
class RigidBody;

namespace EnvironmentProps {

/// A cone, barrel or crate that cars pass through until one touches it fast enough. Then it falls as a body, pushed
/// the way the car went, and a few seconds later glides back to where it stood. It needs a body on its object.
class PropKnockdown : public Component {
public:
    enum class State { Idle, Falling, Resetting };

    float minTriggerSpeed = 2.f;  ///< m/s
    bool requireVehicleComponent = true;
    float detectionBoundsScale = 1.1f;   ///< of the box around the colliders
    float extraImpulseMultiplier = 0.f;  ///< extra share of the car's velocity
    float maxImpulse = 25.f;             ///< m/s handed to the prop at most; 0 for no limit
    float fallMass = 30.f;               ///< kg
    float fallLinearDamping = 0.5f;      ///< 1/s
    float fallAngularDamping = 0.5f;     ///< 1/s
    float resetDelay = 4.f;              ///< s from the knock to the glide back
    float resetDuration = 0.5f;          ///< s of the glide
    Ref<Object> visualRootOverride;      ///< a look that lives elsewhere and must move with the prop

    State GetState() const { return _state; }
    const BoxCollider* DetectionTrigger() const { return _detectionTrigger; }

    void KnockDown(Vec3 velocity, Vec3 contactPoint);

private:
    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;

    void AddDetectionTrigger(const Bounds& around);
    void SetSolid(bool solid);
    Routine ResetAfterDelay();

    State _state = State::Idle;
    Ref<RigidBody> _rb;
    std::vector<Ref<Collider>> _solidColliders;
    Ref<BoxCollider> _detectionTrigger;
    Pose _originPos;
    float _minSpeedSqr = 0.f;
};

}  // namespace EnvironmentProps
