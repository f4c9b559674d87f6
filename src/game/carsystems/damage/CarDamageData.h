#pragma once

#include <memory>

#include "engine/math/Curve.h"

/// How hard cars take their knocks: one set that every car's damage components share.
struct CarDamageData {
    float minimumImpactForce = 3.f;   ///< m/s of relative speed below which a knock does not count
    float maxImpactForce = 40.f;      ///< m/s that give the full force of 1
    float collisionCooldown = 0.15f;  ///< s between two collisions that are looked at

    float wobbleStiffness = 280.f;        ///< 1/s² of the bumper's spring
    float wobbleDamping = 14.f;           ///< 1/s
    float wobbleKickScale = 0.05f;        ///< m/s of wobble for a knock of force 1
    float maxWobbleDisplacement = 0.06f;  ///< m
    float bumperBendThreshold = 0.2f;
    float bumperMaxLeanAngle = 28.f;      ///< degrees about the forward axis, per unit of lateral bias and force
    float bumperMaxTiltAngle = 18.f;      ///< degrees about the sideways axis, per unit of vertical bias and force
    float bumperMaxYawAngle = 8.f;        ///< degrees at random about the up axis, per unit of force
    float bumperBendAnimSpeed = 6.f;      ///< 1/s
    float bumperDetachThreshold = 0.65f;  ///< also where the heavy knock's sound takes over
    float preDetachDelay = 0.2f;          ///< s
    float preDetachWobbleKick = 0.12f;    ///< m/s
    float detachLinearImpulse = 5.f;      ///< N s
    float detachAngularImpulse = 4.f;     ///< N m s
    float detachedBumperMass = 4.f;       ///< kg
    float detachedBumperLifetime = 8.f;   ///< s; fallen bumpers stay until a repair, so nothing reads it

    float deformationRadius = 0.55f;              ///< m around the knock
    float maxVertexDisplacement = 0.12f;          ///< m at the point of a knock of force 1
    float maxCumulativeDisplacementFactor = 3.f;  ///< dents add up without limit, so nothing reads it
    /// Weight over the squared share of the radius.
    Curve deformationFalloff = Curve::EaseInOut(0.f, 1.f, 1.f, 0.f);
    int vertexStep = 1;  ///< only every n-th vertex moves; taken as at least 1
    int hitsForSmoke = 8;
};

using CarDamageDataPtr = std::shared_ptr<const CarDamageData>;
