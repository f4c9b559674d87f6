#pragma once

#include <array>

#include "engine/physics/Physics.h"

class CapsuleCollider;

/// A person's standing capsule, with its feet on the object's origin. It moves by sweeps, sliding along what it meets,
/// climbing steps and slopes up to its limits and keeping to the ground below it; it falls when nothing holds it.
/// Bodies pass through it, and a car that drives into it shoves it aside. Its own collider is a trigger on the
/// `Character` layer, so that no body and no query meets it.
class CharacterController : public Component {
public:
    float radius = 0.3f;        ///< m
    float height = 1.75f;       ///< m, both caps included
    float stepOffset = 0.3f;    ///< m it climbs without a jump
    float slopeLimit = 45.f;    ///< degrees it can stand on
    float skinWidth = 0.02f;    ///< m kept between it and what it touches
    float snapDistance = 0.3f;  ///< m it follows the ground down while walking
    float gravity = 9.81f;      ///< m/s²
    float maxFallSpeed = 50.f;  ///< m/s
    LayerMask solids{Layer::Default, Layer::Road,     Layer::Ground, Layer::Car,
                     Layer::Traffic, Layer::Obstacle, Layer::Scenery};
    LayerMask pushers{Layer::Car, Layer::Traffic};

    /// Walks at `planarVelocity` (its upward part is ignored) over `dt` seconds, under gravity. Nothing happens at a
    /// time of 0.
    void Move(Vec3 planarVelocity, float dt);

    /// Leaves the ground upwards at `speed` (m/s); nothing while airborne.
    void Jump(float speed);

    /// Puts it at `pose` with no speed, as if it had just landed.
    void Teleport(const Pose& pose);

    bool IsGrounded() const { return grounded; }
    float VerticalSpeed() const { return verticalSpeed; }
    /// Of the last move, in m/s.
    Vec3 Velocity() const { return velocity; }

private:
    struct Vertical {
        float rise = 0.f;  ///< m
        float fall = 0.f;  ///< m
        float snap = 0.f;  ///< m it may follow the ground further down
    };
    struct Stride {
        Vec3 feet{0.f};
        bool grounded = false;
        bool steep = false;  ///< came down on what it cannot stand on
        bool hitCeiling = false;
    };

    void OnCreate() override;
    Stride Walk(Vec3 feet, Vec3 walk, float wantedLift, const Vertical& vertical);

    /// The capsule floats by the skin, so that the feet touch the ground.
    Vec3 CentreOf(Vec3 feet) const { return feet + math::kUp * (height / 2.f + skinWidth); }
    std::optional<RayHit> Sweep(Vec3 feet, Vec3 direction, float distance);
    Vec3 Slide(Vec3 feet, Vec3 motion, bool flattenWalls, bool* blockedUp = nullptr);
    Vec3 PushedByCars(Vec3 feet, float dt);
    bool IsWalkable(Vec3 normal) const;
    bool IsStandable(const RayHit& ground);

    Ref<CapsuleCollider> capsule;
    std::array<RayHit, 16> hits;
    std::array<Collider*, 8> near;
    Vec3 velocity{0.f};
    float verticalSpeed = 0.f;
    bool grounded = false;
};
