#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Pose.h"
#include "engine/math/Vector.h"

class Object;

/// The place of an `Object` in the tree and in space. Values without "Local" in their name are in world space.
class Transform {
public:
    Object* Parent() const { return parent; }

    /// Copy the list before a loop that destroys or moves children.
    const std::vector<Object*>& Children() const { return children; }

    const Vec3& LocalPosition() const { return localPosition; }
    const Quat& LocalRotation() const { return localRotation; }
    const Vec3& LocalScale() const { return localScale; }
    Pose LocalPose() const { return {localPosition, localRotation}; }
    void SetLocalPosition(const Vec3& position);
    void SetLocalRotation(const Quat& rotation);
    void SetLocalScale(const Vec3& scale);
    void SetLocalPose(const Pose& pose);

    Vec3 Position() const { return Vec3(LocalToWorld()[3]); }
    Quat Rotation() const;
    Pose WorldPose() const { return {Position(), Rotation()}; }
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    void SetPose(const Pose& pose);

    /// The product of the scales up the tree.
    Vec3 WorldScale() const;

    /// Pitch, yaw and roll in degrees, read back in 0..360.
    Vec3 Angles() const;
    Vec3 LocalAngles() const;
    void SetAngles(const Vec3& degrees);
    void SetLocalAngles(const Vec3& degrees);

    Vec3 Right() const { return TransformDirection({1, 0, 0}); }
    Vec3 Up() const { return TransformDirection({0, 1, 0}); }
    Vec3 Forward() const { return TransformDirection({0, 0, 1}); }
    void LookAt(const Vec3& point, const Vec3& up = {0, 1, 0});

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const;
    Vec3 InverseTransformDirection(const Vec3& world) const;

    const Mat4& LocalToWorld() const {
        if (stale) Recompute();
        return localToWorld;
    }

    /// Changes whenever the world pose or scale may have changed, so that others can cache what follows from them.
    uint32_t PoseVersion() const {
        if (stale) Recompute();
        return poseVersion;
    }

protected:
    Transform() = default;
    ~Transform() = default;

    void MarkStale();

    Object* parent = nullptr;
    std::vector<Object*> children;

private:
    void Recompute() const;

    Vec3 localPosition{0};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1};
    mutable Mat4 localToWorld{1};
    mutable Quat worldRotation{1, 0, 0, 0};
    mutable uint32_t poseVersion = 0;
    mutable bool stale = true;
};
