#pragma once

#include <memory>
#include <string_view>

#include "engine/math/Bounds.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/scene/Component.h"

class btCollisionShape;
class RigidBody;

namespace physics {
struct ColliderProxy;
}

/// A solid or a trigger volume, on its object's layer; the shapes are in Colliders.h. It belongs to the nearest
/// `RigidBody` on or above its object, and is static without one. It follows its object's pose and scale.
class Collider : public Component {
public:
    PhysicsMaterialPtr material;

    ~Collider() override;

    /// A trigger stops nothing, and reports what overlaps it as long as one of the two has a body.
    bool IsTrigger() const { return trigger; }
    void SetTrigger(bool on);

    /// The shape's offset within its object.
    Vec3 Center() const { return center; }
    void SetCenter(Vec3 offset);

    /// Null for a static collider.
    RigidBody* Body() const;
    Layer GetLayer() const { return GetObject().layer; }
    /// Empty without a material.
    std::string_view MaterialName() const { return material ? material->name : std::string_view(); }

    /// In world space. Just the object's position while the collider is switched off.
    Bounds GetBounds();
    /// `point` itself when it lies inside. A mesh collider answers with its bounds.
    Vec3 ClosestPoint(Vec3 point);

    int Priority() const override { return kEnginePriority; }

    /// For the physics itself.
    physics::ColliderProxy& Proxy() const { return *proxy; }
    virtual std::shared_ptr<btCollisionShape> MakeShape(Vec3 scale) const = 0;

protected:
    explicit Collider(Vec3 center = math::kZero);

    /// Has the shape made anew before the next step or query.
    void Invalidate();

private:
    void OnEnable() override;
    void OnDisable() override;

    std::unique_ptr<physics::ColliderProxy> proxy;
    Vec3 center;
    bool trigger = false;
};
