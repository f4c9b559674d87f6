#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/math/Bounds.h"
#include "engine/math/Pose.h"

/// Conversions to and from Bullet, which has no handedness of its own. Nothing outside engine/physics includes this.
namespace physics {

inline btVector3 ToBullet(const Vec3& v) {
    return {v.x, v.y, v.z};
}

inline btTransform ToBullet(const Pose& pose) {
    const Quat& q = pose.rotation;
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBullet(pose.position));
}

inline Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

inline Pose FromBullet(const btTransform& transform) {
    const btQuaternion q = transform.getRotation();
    return {FromBullet(transform.getOrigin()), Quat(q.w(), q.x(), q.y(), q.z())};
}

inline Bounds BoundsOf(const btCollisionShape& shape, const btTransform& transform) {
    btVector3 min;
    btVector3 max;
    shape.getAabb(transform, min, max);
    return {FromBullet(min), FromBullet(max)};
}

}  // namespace physics
