/*
 * Keeps a local position, rotation and scale for each node and derives the world matrix and
 * rotation from them only when they are read. Each setter ends in one of the three local setters,
 * which mark the node and its descendants stale. The next read of a world value calls `Recompute`,
 * which brings the ancestors up to date first.
 */
#include "engine/scene/Transform.h"

#include "engine/math/Rotation.h"
#include "engine/scene/Object.h"

void Transform::SetLocalPosition(const Vec3& position) {
    if (position == localPosition) return;
    localPosition = position;
    MarkStale();
}

void Transform::SetLocalRotation(const Quat& rotation) {
    // Setting an equal value leaves the caches and `PoseVersion` untouched.
    if (rotation == localRotation) return;
    // Unit length lets the conjugate stand in for the inverse elsewhere.
    localRotation = glm::normalize(rotation);
    MarkStale();
}

void Transform::SetLocalScale(const Vec3& scale) {
    if (scale == localScale) return;
    localScale = scale;
    MarkStale();
}

void Transform::SetLocalPose(const Pose& pose) {
    SetLocalPosition(pose.position);
    SetLocalRotation(pose.rotation);
}

Quat Transform::Rotation() const {
    if (stale) Recompute();
    return worldRotation;
}

void Transform::SetPosition(const Vec3& position) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quat& rotation) {
    SetLocalRotation(parent ? glm::conjugate(parent->Rotation()) * rotation : rotation);
}

void Transform::SetPose(const Pose& pose) {
    SetPosition(pose.position);
    SetRotation(pose.rotation);
}

Vec3 Transform::WorldScale() const {
    return parent ? parent->WorldScale() * localScale : localScale;
}

Vec3 Transform::Angles() const {
    return math::ToEuler(Rotation());
}

Vec3 Transform::LocalAngles() const {
    return math::ToEuler(localRotation);
}

void Transform::SetAngles(const Vec3& degrees) {
    SetRotation(math::Euler(degrees));
}

void Transform::SetLocalAngles(const Vec3& degrees) {
    SetLocalRotation(math::Euler(degrees));
}

void Transform::LookAt(const Vec3& point, const Vec3& up) {
    SetRotation(math::LookRotation(point - Position(), up));
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(LocalToWorld() * Vec4(local, 1));
}

// Undoes the transforms from the root down, at each level position first, then rotation, then
// scale. With position 1 and scale 2 on x and no parent or rotation, world x = 5 gives (5 - 1) / 2
// = 2. An axis of scale 0 gives 0 instead of a division by zero.
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    const Vec3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    Vec3 local = glm::conjugate(localRotation) * (inParent - localPosition);
    for (int axis = 0; axis < 3; ++axis) local[axis] = localScale[axis] == 0 ? 0 : local[axis] / localScale[axis];
    return local;
}

// Rotation only: position and scale have no effect, so the length is kept.
Vec3 Transform::TransformDirection(const Vec3& local) const {
    return Rotation() * local;
}

Vec3 Transform::InverseTransformDirection(const Vec3& world) const {
    return glm::conjugate(Rotation()) * world;
}

void Transform::MarkStale() {
    if (stale) return;  // A stale object has only stale descendants.
    stale = true;
    for (Transform* child : children) child->MarkStale();
}

void Transform::Recompute() const {
    const glm::mat3 basis = glm::mat3_cast(localRotation);
    localToWorld = Mat4(Vec4(basis[0] * localScale.x, 0), Vec4(basis[1] * localScale.y, 0),
                        Vec4(basis[2] * localScale.z, 0), Vec4(localPosition, 1));
    worldRotation = localRotation;
    if (parent) {
        localToWorld = parent->LocalToWorld() * localToWorld;
        worldRotation = parent->Rotation() * localRotation;
    }
    // Counted per recomputation, so several setters between two reads raise it once.
    ++poseVersion;
    stale = false;
}
