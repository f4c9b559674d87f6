/*
 * Checks a triangle list and builds Bullet's search tree over it. The tree reads the vertex and
 * index arrays in place, so they must stay unchanged for as long as the shape exists.
 */
#include "engine/physics/CollisionMesh.h"

#include <algorithm>
#include <stdexcept>

#include "engine/math/Bounds.h"
#include "engine/physics/detail/Bullet.h"

CollisionMesh::CollisionMesh(std::vector<Vec3> meshVertices, std::vector<uint32_t> meshIndices)
    : vertices(std::move(meshVertices)), indices(std::move(meshIndices)) {
    // Without a whole triangle the shape stays null, and the search for the largest index never
    // meets an empty list.
    if (indices.size() < 3) return;
    if (std::ranges::max(indices) >= vertices.size())
        throw std::out_of_range("A collision mesh names a missing vertex");

    // Bullet keeps these pointers and copies nothing. Seven indices make two triangles, and the
    // last index is left over.
    triangles = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(indices.size() / 3), reinterpret_cast<int*>(indices.data()), 3 * sizeof(uint32_t),
        static_cast<int>(vertices.size()), &vertices.front().x, sizeof(Vec3));
    // Without known bounds Bullet would go through all the triangles six more times.
    const Bounds bounds = Bounds::Around(vertices);
    triangles->setPremadeAabb(physics::ToBullet(bounds.min), physics::ToBullet(bounds.max));
    shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), /*useQuantizedAabbCompression=*/true);
    shape->setUserPointer(this);
}

// Members go in reverse order of declaration: the shape first, then the triangle view, then the
// arrays.
CollisionMesh::~CollisionMesh() = default;

Vec3 CollisionMesh::TriangleNormal(int triangle) const {
    // The sign is tested before the cast, which would turn -1 into a huge number.
    if (triangle < 0 || static_cast<size_t>(triangle) >= indices.size() / 3) return math::kZero;
    const uint32_t* corner = &indices[3 * static_cast<size_t>(triangle)];
    const Vec3 origin = vertices[corner[0]];
    const Vec3 normal = math::Cross(vertices[corner[1]] - origin, vertices[corner[2]] - origin);
    const float length = math::Length(normal);
    return length > 0.f ? normal / length : math::kZero;
}
