/*
 * Turns shapes into vertices and triangles of one growing mesh. Round shapes become a profile for
 * `Lathe`, which makes rings for `Loft`; flat ones go through `Quad` or `Polygon`. All of them end
 * in `AddVertex` and `AddTriangle`, which apply the top frame of the stack, the colour, the
 * texture rectangle and the slot. Positions are therefore stored already transformed, and a later
 * change of state affects only later shapes. `Build` hands the result over.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <numbers>
#include <stdexcept>

#include "engine/math/Rotation.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
using math::kUp;

Vec3 UnitOrUp(Vec3 vector) {
    const float length = glm::length(vector);
    return length > 1e-12f ? vector / length : kUp;
}

// Treats 255 as one, so white leaves the other colour unchanged. Fractions are dropped: 128 times
// 128 gives 64.
Pixel Multiply(Pixel a, Pixel b) {
    const auto scale = [](int x, int y) { return static_cast<uint8_t>(x * y / 255); };
    return {scale(a.r, b.r), scale(a.g, b.g), scale(a.b, b.b), scale(a.a, b.a)};
}

/// A frame at `from` whose y axis points at `to`.
Mat4 FrameAlong(Vec3 from, Vec3 to) {
    const Vec3 y = UnitOrUp(to - from);
    // The helper axis must not be parallel to y, or the cross product would vanish; once y leans
    // close to the z axis, up takes over. The third axis, x cross y, keeps the frame from being a
    // mirrored one.
    const Vec3 x = glm::normalize(glm::cross(y, std::abs(y.z) < 0.9f ? Vec3(0.f, 0.f, 1.f) : kUp));
    return {Vec4(x, 0.f), Vec4(y, 0.f), Vec4(glm::cross(x, y), 0.f), Vec4(from, 1.f)};
}

/// The sum of the normals of the up to four faces around one point of a loft.
Vec3 LoftNormal(std::span<const MeshBuilder::Ring> rings, size_t row, size_t column, bool closed) {
    const size_t count = rings[row].size();
    // A closed ring wraps around, while an open one stops at its ends, where the difference is
    // taken from one side only.
    const size_t next = closed ? (column + 1) % count : std::min(column + 1, count - 1);
    // Raising the column to at least 1 before subtracting keeps the unsigned value from wrapping
    // below 0.
    const size_t previous = closed ? (column + count - 1) % count : std::max<size_t>(column, 1) - 1;
    const auto& below = rings[std::max<size_t>(row, 1) - 1];
    const auto& above = rings[std::min(row + 1, rings.size() - 1)];
    Vec3 along = rings[row][next] - rings[row][previous];
    // A ring that has shrunk to a point has no direction of its own.
    if (along == Vec3()) along = above[next] - above[previous] + below[next] - below[previous];
    return UnitOrUp(glm::cross(above[column] - below[column], along));
}

}  // namespace

// A negative slot becomes 0. The slot itself appears in the mesh only when a triangle is added to
// it.
MeshBuilder& MeshBuilder::SetSlot(int next) {
    slot = static_cast<size_t>(std::max(next, 0));
    return *this;
}

MeshBuilder& MeshBuilder::SetColor(const Color& next) {
    color = Pixel::From(next);
    return *this;
}

MeshBuilder& MeshBuilder::SetUvRect(const Rect& next) {
    uvRect = next;
    return *this;
}

MeshBuilder& MeshBuilder::Push(const Mat4& frame) {
    const Mat4 points = frames.back().points * frame;
    const Mat3 axes(points);
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling: a
    // scale of (2, 1, 1) takes (1, 1, 0) to (0.5, 1, 0). The determinant is that of the whole
    // stack, so two mirroring frames inside each other cancel out.
    frames.push_back({points, glm::transpose(glm::inverse(axes)), glm::determinant(axes) < 0.f});
    return *this;
}

MeshBuilder& MeshBuilder::Push(Vec3 position, Quat rotation, Vec3 scale) {
    return Push(math::Compose(position, rotation, scale));
}

MeshBuilder& MeshBuilder::Pop() {
    // The first frame, the identity, has to stay, because everything that adds a shape reads
    // `frames.back()`.
    if (frames.size() == 1) throw std::logic_error("MeshBuilder::Pop without a Push");
    frames.pop_back();
    return *this;
}

// The normal may have any length, as it is made a unit vector after the transform; a zero one
// becomes up. The index returned counts from the start of the mesh under construction.
uint32_t MeshBuilder::AddVertex(Vec3 position, Vec3 normal, Vec2 uv) {
    const Frame& frame = frames.back();
    mesh.vertices.push_back(
        {Vec3(frame.points * Vec4(position, 1.f)), UnitOrUp(frame.normals * normal), uvRect.PointAt(uv), color});
    return static_cast<uint32_t>(mesh.vertices.size() - 1);
}

MeshBuilder& MeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    // Mirroring reverses the way the corners run, so swapping two of them keeps the front outside.
    if (frames.back().mirrored) std::swap(b, c);
    auto& indices = Indices(slot);
    indices.insert(indices.end(), {a, b, c});
    return *this;
}

MeshBuilder& MeshBuilder::AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // Where a loft shrinks to a point, two corners of its quads coincide, and only the half that
    // still has an area is added. The test is for exactly equal positions.
    const auto addUnlessFlat = [&](uint32_t i, uint32_t j, uint32_t k) {
        const auto same = [&](uint32_t m, uint32_t n) {
            return mesh.vertices[m].position == mesh.vertices[n].position;
        };
        if (!same(i, j) && !same(j, k) && !same(k, i)) AddTriangle(i, j, k);
    };
    addUnlessFlat(a, b, c);
    addUnlessFlat(a, c, d);
    return *this;
}

MeshBuilder& MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c) {
    return Polygon(std::array{a, b, c});
}

MeshBuilder& MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Rect& uv) {
    // The cross product of the diagonals serves even if the corners are not quite in one plane.
    // Corners (0,0,0), (0,1,0), (1,1,0), (1,0,0) give (0,0,-2), which `AddVertex` shortens to
    // (0,0,-1).
    const Vec3 normal = glm::cross(c - a, d - b);
    const uint32_t first = AddVertex(a, normal, {uv.x, uv.y});
    AddVertex(b, normal, {uv.x, uv.y + uv.height});
    AddVertex(c, normal, {uv.x + uv.width, uv.y + uv.height});
    AddVertex(d, normal, {uv.x + uv.width, uv.y});
    return AddQuad(first, first + 1, first + 2, first + 3);
}

MeshBuilder& MeshBuilder::Polygon(std::span<const Vec3> corners) {
    Vec3 normal;
    // Sums the fan's triangles by area, so a corner in line with its neighbours does no harm.
    for (size_t i = 2; i < corners.size(); ++i)
        normal += glm::cross(corners[i - 1] - corners[0], corners[i] - corners[0]);
    const auto first = static_cast<uint32_t>(VertexCount());
    // All corners share one texture coordinate, so the whole face takes its colour from a single
    // point of the texture rectangle.
    for (const Vec3& corner : corners) AddVertex(corner, normal, Vec2(0.5f));
    for (uint32_t i = 2; i < corners.size(); ++i) AddTriangle(first, first + i - 1, first + i);
    return *this;
}

MeshBuilder& MeshBuilder::Box(Vec3 centre, Vec3 size) {
    constexpr Vec3 kNormals[] = {{0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    // A negative size gives the same box as a positive one, instead of one turned inside out.
    const Vec3 half = glm::abs(size) / 2.f;
    for (const Vec3& normal : kNormals) {
        // The top and bottom face along y, so they need another axis as their up.
        const Vec3 upAxis = normal.y == 0.f ? kUp : Vec3(0.f, 0.f, 1.f);
        const Vec3 middle = centre + normal * half;
        const Vec3 up = upAxis * half;
        const Vec3 right = glm::cross(normal, upAxis) * half;
        Quad(middle - right - up, middle - right + up, middle + right + up, middle + right - up);
    }
    return *this;
}

MeshBuilder& MeshBuilder::Sphere(Vec3 centre, Vec3 radii, int sides) {
    // Half as many rows as sides makes the steps equal both ways: 12 sides give 6 rows of 30
    // degrees.
    const int rows = std::max(sides / 2, 2);
    std::vector<Vec2> profile;
    for (int row = 0; row <= rows; ++row) {
        const float angle = kPi * row / rows;
        // The sine of a rounded pi is not quite 0, and the last ring has to be an exact point for
        // `AddQuad` to drop its flat halves. The height runs from -1 to 1, upwards, so the sphere
        // faces outwards.
        profile.emplace_back(row == rows ? 0.f : std::sin(angle), -std::cos(angle));
    }
    return Push(centre, math::kNoRotation, radii).Lathe(profile, sides).Pop();
}

MeshBuilder& MeshBuilder::Cylinder(Vec3 from, Vec3 to, float radius, int sides, bool capped) {
    return Cone(from, to, radius, radius, sides, capped);
}

MeshBuilder& MeshBuilder::Cone(Vec3 from, Vec3 to, float fromRadius, float toRadius, int sides, bool capped) {
    const Vec2 bottom(fromRadius, 0.f);
    const Vec2 top(toRadius, glm::distance(from, to));
    Push(FrameAlong(from, to)).Lathe({bottom, top}, sides);
    // Lathing the caps apart gives them vertices of their own, which keeps the rim sharp. The
    // bottom runs from the axis to the rim and so faces down; the top runs back to the axis and
    // faces up. At a radius of 0 a cap adds vertices but no triangles.
    if (capped) Lathe({Vec2(), bottom}, sides).Lathe({top, Vec2(0.f, top.y)}, sides);
    return Pop();
}

MeshBuilder& MeshBuilder::Lathe(std::span<const Vec2> profile, int sides) {
    std::vector<Ring> rings(profile.size());
    // Each ring collects one profile point at every angle. Fewer than two sides leave the rings
    // too short, and `Loft` then adds nothing.
    for (int side = 0; side < sides; ++side) {
        const float angle = 2.f * kPi * side / sides;
        const Vec2 out(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < profile.size(); ++i) {
            rings[i].emplace_back(out.x * profile[i].x, profile[i].y, out.y * profile[i].x);
        }
    }
    return Loft(rings, true);
}

MeshBuilder& MeshBuilder::Lathe(std::initializer_list<Vec2> profile, int sides) {
    return Lathe(std::span(profile.begin(), profile.size()), sides);
}

MeshBuilder& MeshBuilder::Loft(std::span<const Ring> rings, bool closed) {
    if (rings.size() < 2 || rings[0].size() < 2) return *this;
    const size_t count = rings[0].size();
    // Checked before the first vertex is added, so a throw leaves the mesh as it was.
    if (std::ranges::any_of(rings, [&](const Ring& ring) { return ring.size() != count; })) {
        throw std::invalid_argument("The rings of a loft must have equally many points");
    }

    // A closed ring repeats its first point as an extra column, so that u can reach 1 there
    // instead of running back to 0: 12 points make 13 columns. Both copies get the same normal,
    // which hides the seam.
    const auto columns = static_cast<uint32_t>(count + closed);
    for (size_t row = 0; row < rings.size(); ++row) {
        for (uint32_t column = 0; column < columns; ++column) {
            const Vec2 uv(column / (columns - 1.f), row / (rings.size() - 1.f));
            const uint32_t here =
                AddVertex(rings[row][column % count], LoftNormal(rings, row, column % count, closed), uv);
            // Joins this point to the column and row before it. With 13 columns, the vertex 14
            // places after the first makes the quad 0, 13, 14, 1.
            if (row > 0 && column > 0) AddQuad(here - columns - 1, here - 1, here, here - columns);
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::Strip(const Ring& left, const Ring& right) {
    std::vector<Ring> rungs;
    // Points of the longer side that have no partner are left out.
    for (size_t i = 0; i < std::min(left.size(), right.size()); ++i) rungs.push_back({left[i], right[i]});
    return Loft(rungs);
}

MeshBuilder& MeshBuilder::Append(const Mesh& other, const Mat4& frame) {
    Push(frame);
    const auto first = static_cast<uint32_t>(VertexCount());
    for (const Vertex& vertex : other.vertices) {
        AddVertex(vertex.position, vertex.normal, vertex.uv);
        // `AddVertex` has just written the plain current colour; this puts the tinted one in its
        // place.
        mesh.vertices.back().color = Multiply(vertex.color, color);
    }
    const size_t firstSlot = slot;
    for (const auto& indices : other.slots) {
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            AddTriangle(first + indices[i], first + indices[i + 1], first + indices[i + 2]);
        }
        // Counts empty slots too, so the other mesh's slots keep their numbering. `AddTriangle`
        // reads the member, which is why it is moved along and put back afterwards.
        ++slot;
    }
    slot = firstSlot;
    return Pop();
}

MeshBuilder& MeshBuilder::Occluder(Vec3 centre, Vec3 size) {
    // Half the size, because the cube from -1 to 1 is already 2 wide.
    occluders.push_back(frames.back().points * math::Compose(centre, math::kNoRotation, size / 2.f));
    return *this;
}

MeshBuilder& MeshBuilder::SmoothNormals(float creaseAngle, size_t firstVertex) {
    // Works on the transformed vertices, so creases are judged by the final shape, across separate
    // shapes as well.
    mesh.SmoothNormals(creaseAngle, firstVertex);
    return *this;
}

// Only vertices and slots are handed over: the frames, slot, colour, texture rectangle and
// occluders carry on into the next mesh, whose vertex indices start again at 0.
MeshPtr MeshBuilder::Build() {
    auto built = std::make_shared<Mesh>();
    built->vertices.swap(mesh.vertices);
    built->slots.swap(mesh.slots);
    return built;
}

// Growing the list may move the slots, so use the reference before asking for another slot.
std::vector<uint32_t>& MeshBuilder::Indices(size_t ofSlot) {
    if (mesh.slots.size() <= ofSlot) mesh.slots.resize(ofSlot + 1);
    return mesh.slots[ofSlot];
}
