#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector.h"
#include "engine/render/GpuResource.h"
#include "engine/render/Image.h"

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    Pixel color{255, 255, 255, 255};
};

class Mesh;
using MeshPtr = std::shared_ptr<Mesh>;

/// Triangles in material slots. The front of a triangle is the side from which its corners run clockwise.
class Mesh : public GpuResource {
public:
    std::vector<Vertex> vertices;
    /// For each material slot, three vertex indices a triangle.
    std::vector<std::vector<uint32_t>> slots;

    /// Call after editing `vertices` or `slots` of a mesh that may have been drawn or measured.
    void MarkChanged() { MarkNewVersion(); }

    /// Leaves one empty slot, and keeps the memory: for a mesh that is rebuilt often.
    void Clear();

    /// Averages the normals of the triangles that share each vertex.
    void RecalculateNormals();
    /// Like `RecalculateNormals`, but also across separate vertices at one place, where their triangles meet at less
    /// than `creaseAngle` degrees. Only vertices from `firstVertex` on are touched.
    void SmoothNormals(float creaseAngle, size_t firstVertex = 0);

    const Bounds& GetBounds() const;
    size_t TriangleCount() const;

    /// The shape alone, as a collider takes it.
    std::vector<Vec3> Positions() const;
    std::vector<uint32_t> Indices() const;

private:
    std::vector<Vec3> SummedNormals(size_t firstVertex) const;

    mutable Bounds bounds;
    mutable uint32_t boundsVersion = 0;
};
