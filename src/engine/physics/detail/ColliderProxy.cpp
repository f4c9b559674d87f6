/*
 * Finds the nearest enabled body above a collider and the pose of the collider's centre relative
 * to it, or to the world if there is none, and turns mesh normals into world space.
 */
#include "engine/physics/detail/ColliderProxy.h"

#include "engine/physics/RigidBody.h"

namespace physics {

Placement Placement::Of(const Collider& collider) {
    Placement placement{.pose = {collider.Center()}, .scale = collider.GetObject().WorldScale()};
    // Composed from local poses, the result stays exactly the same while the body moves.
    for (const Object* object = &collider.GetObject(); object; object = object->Parent()) {
        RigidBody* body = object->Get<RigidBody>();
        if (body && body->IsActiveAndEnabled()) {
            placement.body = body;
            // The walk ends here, so the scale of everything above must come in at once. The
            // body's own pose stays out.
            placement.pose.position *= object->WorldScale();
            break;
        }
        placement.pose.position *= object->LocalScale();
        placement.pose = object->LocalPose() * placement.pose;
    }
    return placement;
}

Vec3 ColliderProxy::TriangleNormal(int triangle) const {
    if (!shape->isConcave()) return math::kZero;
    const auto& mesh = *static_cast<const CollisionMesh*>(shape->getUserPointer());
    return FromBullet(transform.getBasis() * ToBullet(mesh.TriangleNormal(triangle)));
}

}  // namespace physics
