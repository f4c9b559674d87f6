/*
 * Holds a sheet as a loose list of convex polygons and cuts it with half-spaces. A region is a
 * list of signed distances, positive inside, measured in position or in the chart; Clip trims one
 * polygon against them, and Cut and Copy run it over the faces. As the pieces stay convex, Probe
 * and AddSlotTo can split each into a fan of triangles from its first corner. The left half is
 * never stored, but mirrored when a mesh is filled.
 */
#include "content/cars/model/Surface.h"

#include <glm/gtx/intersect.hpp>

namespace {

constexpr float kOnTheEdge = 1e-5f;
constexpr float kFlat = 0.0009f;  // m

SurfacePoint Mix(const SurfacePoint& a, const SurfacePoint& b, float t) {
    return {glm::mix(a.position, b.position, t), glm::normalize(glm::mix(a.normal, b.normal, t)),
            glm::mix(a.uv, b.uv, t), glm::mix(a.chart, b.chart, t)};
}

/// Hands out one index for all vertices that look alike.
class Welder {
public:
    explicit Welder(Mesh& mesh) : mesh(mesh) {}

    uint32_t IndexOf(const Vertex& vertex) {
        // Values are rounded before they enter the key, to 0.2 mm for positions, 0.02 for normals
        // and 0.005 for uv. Creases and colour edges therefore keep separate vertices.
        uint64_t key = vertex.color.r << 16 | vertex.color.g << 8 | vertex.color.b;
        for (const Vec3& values : {vertex.position * 5000.f, vertex.normal * 50.f, Vec3(vertex.uv * 200.f, 0)}) {
            for (int axis = 0; axis < 3; ++axis)
                key = key * 1000003 + static_cast<int>(std::floor(values[axis] + 0.5f));
        }
        const auto [entry, isNew] = indices.try_emplace(key, mesh.vertices.size());
        if (isNew) mesh.vertices.push_back(vertex);
        return entry->second;
    }

private:
    Mesh& mesh;
    std::unordered_map<uint64_t, uint32_t> indices;
};

}  // namespace

Region& Region::Between(Limit axis, float from, float to) {
    // Each bound becomes a distance that is positive inside: X(-10, 0) gives x + 10 and 0 - x. The
    // bounds may come in either order.
    limits.push_back({axis.byPosition, axis.byChart, -std::min(from, to)});
    limits.push_back({-axis.byPosition, -axis.byChart, std::max(from, to)});
    return *this;
}

Region& Region::Within(std::span<const Vec2> outline, const Limit& first, const Limit& second) {
    Vec2 centre(0);
    for (const Vec2& corner : outline) centre += corner / static_cast<float>(outline.size());
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 edge = outline[(i + 1) % outline.size()] - outline[i];
        // A repeated point gives an edge without a direction, which can't be normalised, so it
        // sets no limit.
        if (glm::length(edge) < kOnTheEdge) continue;
        Vec2 inward = glm::normalize(Vec2(-edge.y, edge.x));
        // The centre decides which way is in, so the outline may run either way round, but it must
        // be convex. For (0,0), (2,0), (2,1), (0,1) the second edge gives inward (-1,0) and offset
        // 2, which is 2 - x.
        if (glm::dot(inward, centre - outline[i]) < 0) inward = -inward;
        limits.push_back({first.byPosition * inward.x + second.byPosition * inward.y,
                          first.byChart * inward.x + second.byChart * inward.y, -glm::dot(inward, outline[i])});
    }
    return *this;
}

Region& Region::InChart(std::span<const Vec2> outline) {
    return Within(outline, {.byChart = {1, 0}}, {.byChart = {0, 1}});
}

Region& Region::FromSide(std::span<const Vec2> outline) {
    return Within(outline, {.byPosition = {0, 0, 1}}, {.byPosition = {0, 1, 0}});
}

Region& Region::FromAbove(std::span<const Vec2> outline) {
    return Within(outline, {.byPosition = {1, 0, 0}}, {.byPosition = {0, 0, 1}});
}

Surface::Surface(const Grid& grid) {
    for (size_t row = 1; row < grid.size(); ++row) {
        for (size_t column = 1; column < grid[row].size(); ++column) {
            // The four corners go round the cell, so a-c and b-d are its diagonals. The previous
            // row must be at least as long as this one.
            const SurfacePoint &a = grid[row - 1][column - 1], &b = grid[row - 1][column];
            const SurfacePoint &c = grid[row][column], &d = grid[row][column - 1];
            // A cell that is all but flat stays in one piece, and so falls into fewer when it is cut.
            const Vec3 normal = math::Normalize(glm::cross(c.position - a.position, d.position - b.position) * 1e4f);
            if (std::abs(glm::dot(normal, b.position - a.position)) < kFlat) {
                faces.push_back({{a, b, c, d}});
            } else {
                faces.insert(faces.end(), {{{a, b, c}}, {{a, c, d}}});
            }
        }
    }
}

Surface::Surface(const Mesh& solid, const Ink& ink) {
    const std::vector<uint32_t> indices = solid.Indices();
    for (size_t i = 0; i < indices.size(); ++i) {
        // Charts stay at zero here, so regions made with Along or Up can't divide such a surface.
        if (i % 3 == 0) faces.push_back({.ink = ink});
        const Vertex& vertex = solid.vertices[indices[i]];
        faces.back().corners.push_back({vertex.position, vertex.normal, vertex.uv});
    }
    // The left half that this returns is dropped. Faces that lie in the middle plane count as
    // outside the region and stay.
    Cut(Region().X(-10, 0));
}

Surface::Corners Surface::Clip(const Face& face, const Region& region, std::vector<Face>* offcuts) {
    const auto allOutside = [](const Corners& corners, const Region::Limit& limit) {
        return std::ranges::all_of(corners, [&](const SurfacePoint& corner) { return limit.At(corner) <= kOnTheEdge; });
    };
    if (std::ranges::any_of(region.limits, [&](const Region::Limit& limit) { return allOutside(face.corners, limit); }))
        return {};

    Corners rest = face.corners;
    std::vector<Face> pieces;
    for (const Region::Limit& limit : region.limits) {
        // A face can straddle several limits and still miss the region. Its pieces are then thrown
        // away, and the caller keeps the face whole instead of needlessly split.
        if (allOutside(rest, limit)) return {};
        if (std::ranges::all_of(rest, [&](const SurfacePoint& corner) { return limit.At(corner) >= -kOnTheEdge; }))
            continue;
        Corners inside;
        Corners outside;
        for (size_t i = 0; i < rest.size(); ++i) {
            const SurfacePoint& next = rest[(i + 1) % rest.size()];
            const float from = limit.At(rest[i]);
            const float to = limit.At(next);
            if (from >= -kOnTheEdge) inside.push_back(rest[i]);
            if (from <= kOnTheEdge) outside.push_back(rest[i]);
            if (std::min(from, to) >= -kOnTheEdge || std::max(from, to) <= kOnTheEdge) continue;
            // With distances of 0.3 and -0.1 the crossing lies at 0.3 / 0.4 = 0.75 of the way.
            // Both parts get the very same point, so no gap opens between them.
            inside.push_back(Mix(rest[i], next, from / (from - to)));
            outside.push_back(inside.back());
        }
        pieces.push_back({std::move(outside), face.ink});
        rest = std::move(inside);
    }
    if (offcuts) std::ranges::move(pieces, std::back_inserter(*offcuts));
    return rest;
}

Surface Surface::Cut(const Region& region) {
    Surface removed;
    std::vector<Face> offcuts;
    // Offcuts wait in their own list, since faces can't grow while erase_if walks through it.
    std::erase_if(faces, [&](const Face& face) {
        Corners inside = Clip(face, region, &offcuts);
        if (inside.empty()) return false;
        removed.faces.push_back({std::move(inside), face.ink});
        return true;
    });
    std::ranges::move(offcuts, std::back_inserter(faces));
    return removed;
}

Surface Surface::Copy(const Region& region) const {
    Surface copy;
    for (const Face& face : faces) {
        Corners inside = Clip(face, region, nullptr);
        if (!inside.empty()) copy.faces.push_back({std::move(inside), face.ink});
    }
    return copy;
}

Surface& Surface::Coat(const Ink& ink) {
    for (Face& face : faces) face.ink = ink;
    return *this;
}

Surface& Surface::Lift(float distance) {
    for (Face& face : faces) {
        for (SurfacePoint& corner : face.corners) corner.position += corner.normal * distance;
    }
    return *this;
}

Surface& Surface::Flip() {
    for (Face& face : faces) {
        // Corner order and normals turn together; otherwise winding and shading would disagree.
        std::ranges::reverse(face.corners);
        for (SurfacePoint& corner : face.corners) corner.normal = -corner.normal;
    }
    return *this;
}

Surface& Surface::Move(Vec3 offset) {
    for (Face& face : faces) {
        for (SurfacePoint& corner : face.corners) corner.position += offset;
    }
    return *this;
}

Surface& Surface::Add(const Surface& other) {
    faces.insert(faces.end(), other.faces.begin(), other.faces.end());
    return *this;
}

SurfacePoint Surface::Probe(Vec3 point, Vec3 direction) const {
    // The search looks back from 10 m out, so `direction` must have unit length and the surface
    // must lie within that reach.
    const Vec3 eye = point + direction * 10.f;
    SurfacePoint best;
    float bestScore = math::kInfinity;
    const auto consider = [&](const SurfacePoint& candidate, float score) {
        if (score < bestScore) best = candidate;
        bestScore = std::min(bestScore, score);
    };
    for (const auto& [corners, ink] : faces) {
        const Vec3 offset = corners[0].position - eye;
        // A miss scores 100 plus 100 per metre off the line, so a hit at 9 m beats a corner 0.2 m
        // off, which scores 129 at that distance. Just the first corner of a face is considered.
        consider(corners[0], 100 + 100 * glm::length(glm::cross(offset, direction)) + glm::length(offset));
        for (size_t i = 2; i < corners.size(); ++i) {
            Vec2 weights;
            float distance = 0;
            if (!glm::intersectRayTriangle(eye, -direction, corners[0].position, corners[i - 1].position,
                                           corners[i].position, weights, distance))
                continue;
            // Weights of 0.3 and 0.1 sum to 0.4: a quarter of the way along the far edge, then 0.4
            // of the way out to it. The floor avoids dividing by zero at the first corner.
            const float sum = std::max(weights.x + weights.y, kOnTheEdge);
            consider(Mix(corners[0], Mix(corners[i - 1], corners[i], weights.y / sum), sum), distance);
        }
    }
    return best;
}

void Surface::AddSlotTo(Mesh& mesh, Finish finish, Side side) const {
    Welder welder(mesh);
    // The slot is added even if no face has this finish, so slot numbers follow the order of
    // calls.
    std::vector<uint32_t>& indices = mesh.slots.emplace_back();
    for (const bool left : {false, true}) {
        if (side == (left ? Side::Right : Side::Left)) continue;
        const Vec3 mirror(left ? -1 : 1, 1, 1);
        for (const auto& [corners, ink] : faces) {
            if (ink.finish != finish) continue;
            const Pixel color = Pixel::From(ink.color);
            const auto indexOf = [&](const SurfacePoint& corner) {
                // The halves mirror each other about the middle of the texture: a u of 0.4 becomes
                // 0.7 on the right and 0.3 on the left.
                const Vec2 uv(0.5f + 0.5f * mirror.x * corner.uv.x, corner.uv.y);
                return welder.IndexOf({corner.position * mirror, corner.normal * mirror, uv, color});
            };
            for (size_t i = 2; i < corners.size(); ++i) {
                // Mirroring reverses the winding, so the left side swaps two corners to face
                // outwards again.
                indices.insert(indices.end(), {indexOf(corners[0]), indexOf(corners[left ? i : i - 1]),
                                               indexOf(corners[left ? i - 1 : i])});
            }
        }
    }
}
