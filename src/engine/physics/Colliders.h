#pragma once

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"

class BoxCollider : public Collider {
public:
    explicit BoxCollider(Vec3 size = math::kOne, Vec3 center = math::kZero) : Collider(center), size(size) {}

    Vec3 Size() const { return size; }
    void SetSize(Vec3 newSize);

private:
    std::shared_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;

    Vec3 size;
};

class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, Vec3 center = math::kZero) : Collider(center), radius(radius) {}

    float Radius() const { return radius; }
    void SetRadius(float newRadius);

private:
    std::shared_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;

    float radius;
};

/// Stands along its object's y axis. The height includes both caps.
class CapsuleCollider : public Collider {
public:
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.f, Vec3 center = math::kZero)
        : Collider(center), radius(radius), height(height) {}
    float Radius() const { return radius; }
    float Height() const { return height; }

private:
    std::shared_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;

    float radius;
    float height;
};

/// The convex hull of some points, simplified when they are many.
class ConvexCollider : public Collider {
public:
    explicit ConvexCollider(std::vector<Vec3> points) : points(std::move(points)) {}

    const std::vector<Vec3>& Points() const { return points; }

private:
    std::shared_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;

    std::vector<Vec3> points;
};

/// Triangles, solid from both sides. For what is static or kinematic; keep it unscaled, or the mesh is copied.
class MeshCollider : public Collider {
public:
    explicit MeshCollider(CollisionMeshPtr mesh) : mesh(std::move(mesh)) {}
    MeshCollider(std::vector<Vec3> vertices, std::vector<uint32_t> indices)
        : mesh(std::make_shared<CollisionMesh>(std::move(vertices), std::move(indices))) {}

    const CollisionMeshPtr& GetMesh() const { return mesh; }
    void SetMesh(CollisionMeshPtr newMesh);

private:
    std::shared_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;

    CollisionMeshPtr mesh;
};
