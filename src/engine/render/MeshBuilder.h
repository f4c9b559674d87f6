#pragma once

#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Mesh.h"

/// Models a mesh from simple shapes. Each shape takes the current slot, colour and transform. Corners are given
/// clockwise as seen from the front, and a mirroring transform keeps the front outside.
class MeshBuilder {
public:
    using Ring = std::vector<Vec3>;

    MeshBuilder& SetSlot(int next);
    MeshBuilder& SetColor(const Color& next);
    /// Texture coordinates 0..1 of later shapes land in this part of the texture.
    MeshBuilder& SetUvRect(const Rect& next);

    /// Later shapes are given in this frame, inside the current one, until the matching `Pop`.
    MeshBuilder& Push(const Mat4& frame);
    MeshBuilder& Push(Vec3 position, Quat rotation = math::kNoRotation, Vec3 scale = Vec3(1.f));
    MeshBuilder& Pop();

    uint32_t AddVertex(Vec3 position, Vec3 normal = {0.f, 1.f, 0.f}, Vec2 uv = {});
    MeshBuilder& AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    MeshBuilder& AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);

    MeshBuilder& Triangle(Vec3 a, Vec3 b, Vec3 c);
    /// Corners from the bottom left: bottom left, top left, top right, bottom right.
    MeshBuilder& Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Rect& uv = {0.f, 0.f, 1.f, 1.f});
    /// A flat face that its first corner can see all of.
    MeshBuilder& Polygon(std::span<const Vec3> corners);
    MeshBuilder& Box(Vec3 centre, Vec3 size);
    MeshBuilder& Sphere(Vec3 centre, Vec3 radii, int sides = 12);
    MeshBuilder& Cylinder(Vec3 from, Vec3 to, float radius, int sides = 12, bool capped = true);
    MeshBuilder& Cone(Vec3 from, Vec3 to, float fromRadius, float toRadius, int sides = 12, bool capped = true);

    /// Turns a profile of (radius, height) points about the y axis. A profile that runs upwards faces outwards.
    /// Repeat a point to make a sharp edge.
    MeshBuilder& Lathe(std::span<const Vec2> profile, int sides = 16);
    MeshBuilder& Lathe(std::initializer_list<Vec2> profile, int sides = 16);

    /// A smooth skin over rings of equally many points; u runs along a ring and v across the rings. It faces the side
    /// from which the points run left to right and the rings bottom to top. `closed` joins each ring's ends.
    /// Repeat a point or a ring to make a sharp edge.
    MeshBuilder& Loft(std::span<const Ring> rings, bool closed = false);
    /// A smooth band that faces up when `left` is on the left, looking along it.
    MeshBuilder& Strip(const Ring& left, const Ring& right);

    /// Adds another mesh, tinted by the current colour. Its slot n goes to the current slot plus n.
    MeshBuilder& Append(const Mesh& other, const Mat4& frame = Mat4(1.f));

    /// Marks a box, given like `Box`, that the shapes around it close in on every side but its bottom, which stands on
    /// the ground or on another such box: a view from outside cannot see into it, so what it hides need not be drawn.
    /// It makes no triangles.
    MeshBuilder& Occluder(Vec3 centre, Vec3 size);
    /// The occluders marked since the last call, each as the frame in which it is the cube from -1 to 1.
    std::vector<Mat4> TakeOccluders() { return std::exchange(occluders, {}); }

    /// See `Mesh::SmoothNormals`. Take `firstVertex` from `VertexCount` to smooth only later shapes.
    MeshBuilder& SmoothNormals(float creaseAngle = 60.f, size_t firstVertex = 0);

    size_t VertexCount() const { return mesh.vertices.size(); }
    /// What has been built so far, for changes that no shape covers.
    Mesh& Edit() { return mesh; }
    /// Hands the mesh over and starts an empty one.
    MeshPtr Build();

private:
    struct Frame {
        Mat4 points{1.f};
        Mat3 normals{1.f};
        bool mirrored = false;
    };

    std::vector<uint32_t>& Indices(size_t ofSlot);

    Mesh mesh;
    std::vector<Mat4> occluders;
    std::vector<Frame> frames{Frame{}};
    size_t slot = 0;
    Pixel color{255, 255, 255, 255};
    Rect uvRect{0.f, 0.f, 1.f, 1.f};
};
