#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"

class btCollisionShape;
class btStridingMeshInterface;

/// Triangles with their search tree, for any number of mesh colliders to share. May be built on any thread.
class CollisionMesh {
public:
    /// Three indices a triangle. Throws when one is out of range.
    CollisionMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices);
    ~CollisionMesh();

    const std::vector<Vec3>& Vertices() const { return vertices; }
    const std::vector<uint32_t>& Indices() const { return indices; }

    /// Of unit length; zero for a triangle that is not there or has no area.
    Vec3 TriangleNormal(int triangle) const;

    /// For the physics itself. Null without triangles.
    btCollisionShape* Shape() const { return shape.get(); }

private:
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
    std::unique_ptr<btStridingMeshInterface> triangles;
    std::unique_ptr<btCollisionShape> shape;
};

using CollisionMeshPtr = std::shared_ptr<const CollisionMesh>;
