/*
 * Turns each collider's dimensions and scale into a Bullet shape. Setters store the new value and
 * then call `Invalidate`, since a shape that is already built does not follow the fields.
 */
#include "engine/physics/Colliders.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btShapeHull.h>

#include "engine/physics/detail/Bullet.h"

using physics::ToBullet;

namespace {

constexpr float kThinnest = 0.001f;   ///< m
constexpr float kHullMargin = 0.01f;  ///< m
constexpr int kMaxHullPoints = 128;

}  // namespace

void BoxCollider::SetSize(Vec3 newSize) {
    size = newSize;
    Invalidate();
}

std::shared_ptr<btCollisionShape> BoxCollider::MakeShape(Vec3 scale) const {
    // Bullet takes half sizes, which must not be negative under a mirroring scale. A size of 2 x 0
    // x 4 at scale 1 gives halves of 1, 0.001 and 2.
    return std::make_shared<btBoxShape>(ToBullet(glm::max(glm::abs(size * scale) / 2.f, kThinnest)));
}

void SphereCollider::SetRadius(float newRadius) {
    radius = newRadius;
    Invalidate();
}

std::shared_ptr<btCollisionShape> SphereCollider::MakeShape(Vec3 scale) const {
    const Vec3 radii = glm::abs(radius * scale);
    // A sphere cannot be stretched, so the largest axis wins: radius 0.5 at scale (1, 3, 1) gives
    // 1.5.
    return std::make_shared<btSphereShape>(std::max({radii.x, radii.y, radii.z, kThinnest}));
}

std::shared_ptr<btCollisionShape> CapsuleCollider::MakeShape(Vec3 scale) const {
    const Vec3 size = glm::abs(Vec3(radius, height, radius) * scale);
    const float scaledRadius = std::max({size.x, size.z, kThinnest});
    // Bullet's height leaves out the caps: radius 0.3 and height 1.75 give 1.15. A height below
    // two radii ends up as a sphere.
    return std::make_shared<btCapsuleShape>(scaledRadius, std::max(size.y - 2.f * scaledRadius, 0.f));
}

std::shared_ptr<btCollisionShape> ConvexCollider::MakeShape(Vec3 scale) const {
    if (points.empty()) return nullptr;
    auto hull = std::make_shared<btConvexHullShape>();
    // With a margin, the points sampled for the simpler hull would lie that much too far out.
    hull->setMargin(0.f);
    for (const Vec3& point : points) hull->addPoint(ToBullet(point * scale), false);

    if (hull->getNumPoints() > kMaxHullPoints) {
        btShapeHull simplified(hull.get());
        if (simplified.buildHull(0.f, /*highres=*/1)) {
            hull = std::make_shared<btConvexHullShape>(*simplified.getVertexPointer(), simplified.numVertices());
        }
    }
    hull->setMargin(kHullMargin);
    hull->recalcLocalAabb();
    return hull;
}

void MeshCollider::SetMesh(CollisionMeshPtr newMesh) {
    mesh = std::move(newMesh);
    Invalidate();
}

std::shared_ptr<btCollisionShape> MeshCollider::MakeShape(Vec3 scale) const {
    if (!mesh || !mesh->Shape()) return nullptr;
    CollisionMeshPtr used = mesh;
    if (!math::Approximately(scale, math::kOne)) {
        std::vector<Vec3> vertices = mesh->Vertices();
        for (Vec3& vertex : vertices) vertex *= scale;
        used = std::make_shared<CollisionMesh>(std::move(vertices), mesh->Indices());
    }
    // Points to the shape but shares ownership of the whole mesh, so the arrays the shape reads
    // live as long as it does.
    return {used, used->Shape()};
}
