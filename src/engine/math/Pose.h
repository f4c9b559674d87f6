/*
 * Carries points and directions between a local frame and the one around it. The inverse methods
 * use the conjugate, which undoes a rotation only while the quaternion has unit length.
 */
#pragma once

#include "engine/math/Vector.h"

/// A position and a rotation, without scale.
struct Pose {
    Vec3 position = math::kZero;
    Quat rotation = math::kNoRotation;

    Vec3 Right() const { return rotation * math::kRight; }
    Vec3 Up() const { return rotation * math::kUp; }
    Vec3 Forward() const { return rotation * math::kForward; }

    Vec3 TransformPoint(Vec3 local) const { return position + rotation * local; }
    Vec3 TransformDirection(Vec3 local) const { return rotation * local; }
    // Undoes TransformPoint in reverse order: the offset comes off before the rotation.
    Vec3 InverseTransformPoint(Vec3 world) const { return InverseTransformDirection(world - position); }
    Vec3 InverseTransformDirection(Vec3 world) const { return glm::conjugate(rotation) * world; }

    // The position is where the outer origin lies in local terms.
    Pose Inverse() const { return {InverseTransformDirection(-position), glm::conjugate(rotation)}; }
    /// Where a pose given relative to this one ends up.
    Pose operator*(const Pose& local) const { return {TransformPoint(local.position), rotation * local.rotation}; }
    bool operator==(const Pose&) const = default;
};
