#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Pose.h"
#include "engine/scene/Component.h"

class btCompoundShape;
class btRigidBody;

namespace physics {
class ContactTracker;
class PhysicsWorld;
}  // namespace physics

/// How a push is meant.
enum class Push {
    Force,           ///< N or N m, throughout the next step
    Acceleration,    ///< the same, whatever the mass
    Impulse,         ///< N s or N m s, at once
    VelocityChange,  ///< the same, whatever the mass
};

/// Lets the physics move its object, with the colliders on and below it as its shape. Vectors are in world space.
/// Setting the object's pose teleports the body. Values that are not finite are logged and ignored.
class RigidBody : public Component {
public:
    float linearDrag = 0.f;       ///< 1/s
    float angularDrag = 0.05f;    ///< 1/s
    float maxAngularSpeed = 7.f;  ///< rad/s
    bool useGravity = true;
    /// Outside the fixed step the object shows a pose between the last two steps, so that it moves smoothly.
    bool interpolate = true;
    /// Keeps a fast body from passing through static colliders.
    bool continuous = false;

    explicit RigidBody(float mass = 1.f);
    ~RigidBody() override;

    float Mass() const { return mass; }
    void SetMass(float kilograms);

    /// In the body's own axes. Both follow from the solid colliders until they are set, and then stay.
    Vec3 CenterOfMass() const;
    Vec3 Inertia() const;
    void SetCenterOfMass(Vec3 local);
    void SetInertia(Vec3 moments);
    Vec3 WorldCenterOfMass() const;

    /// A kinematic body pushes others but is moved only by code, and reports no velocity.
    bool IsKinematic() const { return kinematic; }
    void SetKinematic(bool on);

    /// While off, its colliders touch nothing and no query finds them.
    bool DetectsCollisions() const { return detectCollisions; }
    void SetDetectCollisions(bool on);

    /// The simulated pose, never the interpolated one.
    const Pose& GetPose() const;
    Vec3 Position() const { return GetPose().position; }
    Quat Rotation() const { return GetPose().rotation; }

    /// These teleport, and keep the velocities.
    void SetPose(const Pose& target);
    void SetPosition(Vec3 position) { SetPose({position, Rotation()}); }
    void SetRotation(Quat rotation) { SetPose({Position(), rotation}); }

    /// These travel: the move is interpolated, and a kinematic body hits others at the speed it implies.
    void MovePosition(Vec3 position) { Move({position, Rotation()}); }
    void MoveRotation(Quat rotation) { Move({Position(), rotation}); }

    Vec3 Velocity() const;
    Vec3 AngularVelocity() const;  ///< rad/s
    Vec3 VelocityAt(Vec3 point) const;
    void SetVelocity(Vec3 velocity);
    void SetAngularVelocity(Vec3 velocity);

    void AddForce(Vec3 force, Push push = Push::Force);
    void AddForceAt(Vec3 force, Vec3 point, Push push = Push::Force);
    void AddTorque(Vec3 torque, Push push = Push::Force);
    /// In the body's own axes.
    void AddLocalForce(Vec3 force, Push push = Push::Force) { AddForce(Rotation() * force, push); }
    void AddLocalTorque(Vec3 torque, Push push = Push::Force) { AddTorque(Rotation() * torque, push); }

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    int Priority() const override { return kEnginePriority - 1; }

private:
    friend class physics::ContactTracker;
    friend class physics::PhysicsWorld;

    void OnEnable() override;
    void OnDisable() override;

    /// Whether a push or a velocity applies; if so, the body is up to date and awake.
    bool Accepts(Vec3 value);
    void Move(const Pose& target);
    void Invalidate();
    void RequeueColliders();
    void Prepare() const;

    void Rebuild();
    void ComputeMassProperties();
    void FollowObject();
    void Teleport(const Pose& target);
    void PlaceSimulated(const Pose& target);
    void Show(const Pose& visible);
    void BeforeStep(float dt);
    void AfterStep();

    std::unique_ptr<btCompoundShape> shape;
    std::unique_ptr<btRigidBody> simulated;
    std::vector<Collider*> colliders;

    float mass;
    Vec3 centerOfMass = math::kZero;
    Vec3 inertia = math::kOne;
    std::optional<Vec3> fixedCenterOfMass;
    std::optional<Vec3> fixedInertia;

    Pose pose;
    Pose stepStart;
    Pose stepEnd;
    Pose shown;  ///< the object's pose as last written, by which a teleport is noticed
    uint32_t shownVersion = 0;
    Vec3 velocityBeforeStep = math::kZero;

    bool kinematic = false;
    bool detectCollisions = true;
    bool stale = true;    ///< shape or mass properties must be rebuilt
    bool settled = true;  ///< the object shows `pose`
};
