/*
 * Derives normals, bounds and flat lists from a mesh's vertices and slots. Both ways of rebuilding
 * normals start from the same sums of face normals for each vertex and end by marking the mesh as
 * changed. That mark moves the version on, which is also how the cached bounds learn that they are
 * out of date.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <numeric>
#include <span>
#include <tuple>

namespace {

// Vertices count as being at one place when they round to the same cell, half a millimetre wide: x
// = 1.0002 and x = 1 both give 2000, while 1.0003 gives 2001.
constexpr float kWeldsPerMetre = 2000.f;

Vec3 UnitOr(Vec3 vector, Vec3 fallback) {
    const float length = glm::length(vector);
    return length > 1e-12f ? vector / length : fallback;
}

std::tuple<int, int, int> WeldCell(Vec3 position) {
    const glm::ivec3 cell = glm::round(position * kWeldsPerMetre);
    return {cell.x, cell.y, cell.z};
}

}  // namespace

// The cross products are left at their full length, twice the triangle's area, so large triangles
// weigh more in a vertex's sum. Entry 0 belongs to `firstVertex`.
std::vector<Vec3> Mesh::SummedNormals(size_t firstVertex) const {
    std::vector<Vec3> sums(vertices.size() - firstVertex);
    for (const auto& indices : slots) {
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const std::span corners(&indices[i], 3);
            // A triangle with even one corner before `firstVertex` is left out whole, which also
            // keeps the subtraction below from wrapping around.
            if (std::ranges::min(corners) < firstVertex) continue;
            const Vec3 first = vertices[corners[0]].position;
            const Vec3 normal =
                glm::cross(vertices[corners[1]].position - first, vertices[corners[2]].position - first);
            for (const uint32_t corner : corners) sums[corner - firstVertex] += normal;
        }
    }
    return sums;
}

void Mesh::Clear() {
    vertices.clear();
    slots.resize(1);
    slots[0].clear();
    MarkChanged();
}

void Mesh::RecalculateNormals() {
    const std::vector<Vec3> sums = SummedNormals(0);
    // A vertex without triangles, or whose triangles cancel out, keeps the normal it had.
    for (size_t i = 0; i < sums.size(); ++i) vertices[i].normal = UnitOr(sums[i], vertices[i].normal);
    MarkChanged();
}

void Mesh::SmoothNormals(float creaseAngle, size_t firstVertex) {
    const std::vector<Vec3> sums = SummedNormals(firstVertex);
    const std::span smoothed = std::span(vertices).subspan(firstVertex);
    std::vector<std::pair<std::tuple<int, int, int>, uint32_t>> byPlace;
    for (uint32_t i = 0; i < smoothed.size(); ++i) byPlace.emplace_back(WeldCell(smoothed[i].position), i);
    // Sorting brings the vertices of one cell next to each other, so that each group is one run.
    std::ranges::sort(byPlace);

    // Comparing cosines spares an arc cosine for each pair: 60 degrees gives 0.5, so faces at
    // right angles, with a dot product of 0, stay sharp.
    const float limit = std::cos(glm::radians(creaseAngle));
    for (auto begin = byPlace.begin(), end = begin; begin != byPlace.end(); begin = end) {
        end = std::find_if(begin, byPlace.end(), [&](const auto& entry) { return entry.first != begin->first; });
        for (const auto& [place, index] : std::span(begin, end)) {
            const Vec3 own = UnitOr(sums[index], smoothed[index].normal);
            Vec3 sum;
            for (const auto& [samePlace, other] : std::span(begin, end)) {
                // Unit vectors give each vertex of the place the same weight, whatever the size of
                // its triangles. One without a direction adds nothing.
                const Vec3 theirs = UnitOr(sums[other], Vec3());
                if (glm::dot(own, theirs) >= limit) sum += theirs;
            }
            smoothed[index].normal = UnitOr(sum, own);
        }
    }
    MarkChanged();
}

const Bounds& Mesh::GetBounds() const {
    // Edits to `vertices` show here only after `MarkChanged`, as the version alone is compared.
    if (boundsVersion == Version()) return bounds;
    bounds = {};
    for (const Vertex& vertex : vertices) bounds.Encapsulate(vertex.position);
    boundsVersion = Version();
    return bounds;
}

size_t Mesh::TriangleCount() const {
    size_t count = 0;
    for (const auto& indices : slots) count += indices.size() / 3;
    return count;
}

std::vector<Vec3> Mesh::Positions() const {
    std::vector<Vec3> positions(vertices.size());
    std::ranges::transform(vertices, positions.begin(), &Vertex::position);
    return positions;
}

// Joins the slots in order. The indices stay as they are, since all slots refer to the one vertex
// list that `Positions` copies.
std::vector<uint32_t> Mesh::Indices() const {
    std::vector<uint32_t> all;
    for (const auto& indices : slots) all.insert(all.end(), indices.begin(), indices.end());
    return all;
}
