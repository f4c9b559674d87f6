#include "content/maps/ground/Terrain.h"

#include <map>

#include "content/maps/MapSite.h"
#include "engine/math/Noise.h"

namespace maps {
namespace {

/// How far the terrain goes on past the drivable area, in metres.
constexpr float kBorder = 300.f;
constexpr float kDuneSpacing = 230.f;
constexpr float kWindwardShare = 0.62f;
constexpr float kSandRepeat = 11.f;
/// Level stretches of the collider are merged into squares of this many steps.
constexpr int kColliderSteps = 4;
/// m by which the far look may miss the height of a node of its grid: under a pixel where it takes over.
constexpr float kFarError = 0.5f;
/// m by which the near look's rim may dip below the far look's side before the far look takes its node too: under a
/// pixel where the looks meet. The near look is on the camera's side, where a rim above the far side hides the seam and
/// only one below it opens a gap.
constexpr float kRimDip = 0.25f;

/// 0..1: crests across the wind, with a long slope up to each and a short one down.
float DuneShape(Vec2 point) {
    const float wander = math::PerlinNoise(point.x / 520.f, point.y / 520.f);
    const float size = math::PerlinNoise(point.x / 300.f + 40.f, point.y / 300.f);
    const float phase = math::Repeat((0.8f * point.x + 0.6f * point.y) / kDuneSpacing + 2.6f * wander, 1.f);
    const float rise = phase < kWindwardShare ? phase / kWindwardShare : (1.f - phase) / (1.f - kWindwardShare);
    return math::SmoothStep(0.1f, 1.f, size * 1.9f - 0.35f) * math::SmoothStep(0.15f, 1.f, rise);
}

/// Adds a square of the grid, taking every `stride`th node. `addNode` returns the index of the vertex it adds.
void AddGrid(MeshBuilder& mesh, Vec2i corner, int size, int stride, const std::function<uint32_t(Vec2i)>& addNode) {
    const uint32_t row = size / stride + 1;
    for (int y = 0; y <= size; y += stride) {
        for (int x = 0; x <= size; x += stride) {
            const uint32_t here = addNode(corner + Vec2i(x, y));
            if (x > 0 && y > 0) mesh.AddQuad(here - row - 1, here - 1, here, here - row);
        }
    }
}

/// A node of a grid that takes every `stride`th one. A coarse grid must not climb over the roads that the fine one
/// spares.
Vec3 GridPoint(const Terrain& terrain, Vec2i node, int stride) {
    Vec3 point = terrain.PointAt(node);
    for (const Vec2i& step : {Vec2i(1, 0), Vec2i(-1, 0), Vec2i(0, 1), Vec2i(0, -1)}) {
        if (stride > 1 && terrain.IsLevel(node + step, node + step)) point.y = Terrain::kLevel;
    }
    return point;
}

/// Whether a node, as an offset from its block's corner, lies on the block's rim, which the next block shares.
bool OnRim(Vec2i offset) {
    return offset.x == 0 || offset.y == 0 || offset.x == Terrain::kBlockSteps || offset.y == Terrain::kBlockSteps;
}

/// The far grid's squares of 2 x 2, each merged into one where that keeps every far node within `allowed` m of its
/// height. A merged square keeps the far nodes on the sides that it shares with an unmerged one or with the next
/// block, and the rim takes the near look's nodes wherever that dips below the far look's side, so that the land has
/// no cracks whichever look its neighbours take.
class MergedGrid {
public:
    static constexpr int kFar = 2;
    static constexpr int kMerged = 2 * kFar;
    static constexpr int kSquares = Terrain::kBlockSteps / kMerged;

    MergedGrid(const Terrain& terrain, Vec2i corner, float allowed)
        : terrain(terrain), corner(corner), allowed(allowed) {
        // Merging a square splits its neighbours' sides, which changes their triangles: repeat until none changes.
        for (bool changed = true; changed;) {
            changed = false;
            for (int square = 0; square < kSquares * kSquares; ++square) {
                if (merged[square] && !Fits(square)) {
                    merged[square] = false;
                    changed = true;
                }
            }
        }
    }

    /// Triangles of far nodes and of the rim's nodes between them, as offsets from the block's corner, clockwise seen
    /// from above.
    std::vector<std::array<Vec2i, 3>> Triangles() const {
        std::vector<std::array<Vec2i, 3>> squares;
        for (int square = 0; square < kSquares * kSquares; ++square) AddSquare(square, squares);
        std::vector<std::array<Vec2i, 3>> triangles;
        for (const auto& triangle : squares) AddWithRim(triangle, triangles);
        return triangles;
    }

    /// A node's point, as an offset from the block's corner. The rim keeps the land's own heights, as the near look
    /// does; inside it the far grid is lowered beside level ground (see `GridPoint`).
    Vec3 PointAt(Vec2i offset) const {
        return OnRim(offset) ? terrain.PointAt(corner + offset) : GridPoint(terrain, corner + offset, kFar);
    }

private:
    /// Splits a triangle's side along the rim at the near look's node between two far ones, where the near look dips
    /// below it by more than `kRimDip`.
    void AddWithRim(const std::array<Vec2i, 3>& triangle, std::vector<std::array<Vec2i, 3>>& triangles) const {
        for (int i = 0; i < 3; ++i) {
            const Vec2i from = triangle[i];
            const Vec2i to = triangle[(i + 1) % 3];
            const Vec2i step = glm::abs(to - from);
            const bool alongRim = (step == Vec2i(0, kFar) && (from.x == 0 || from.x == Terrain::kBlockSteps)) ||
                                  (step == Vec2i(kFar, 0) && (from.y == 0 || from.y == Terrain::kBlockSteps));
            if (!alongRim) continue;
            const Vec2i middle = (from + to) / 2;
            const float dip = (PointAt(from).y + PointAt(to).y) / 2 - PointAt(middle).y;
            if (dip <= kRimDip) continue;
            const Vec2i opposite = triangle[(i + 2) % 3];
            AddWithRim({from, middle, opposite}, triangles);
            AddWithRim({middle, to, opposite}, triangles);
            return;
        }
        triangles.push_back(triangle);
    }

    Vec2i Origin(int square) const { return Vec2i(square % kSquares, square / kSquares) * kMerged; }

    /// The square's sides from its corner at the origin round: -x, +z, +x, -z. A side shared with an unmerged
    /// square or the next block keeps its middle node.
    std::array<bool, 4> Split(int square) const {
        const Vec2i at(square % kSquares, square / kSquares);
        const auto openTo = [&](Vec2i next) {
            return next.x < 0 || next.y < 0 || next.x >= kSquares || next.y >= kSquares ||
                   !merged[next.y * kSquares + next.x];
        };
        return {openTo(at - Vec2i(1, 0)), openTo(at + Vec2i(0, 1)), openTo(at + Vec2i(1, 0)), openTo(at - Vec2i(0, 1))};
    }

    void AddSquare(int square, std::vector<std::array<Vec2i, 3>>& triangles) const {
        const Vec2i origin = Origin(square);
        if (!merged[square]) {
            for (int y = 0; y < kMerged; y += kFar) {
                for (int x = 0; x < kMerged; x += kFar) {
                    const Vec2i low = origin + Vec2i(x, y);
                    const Vec2i high = low + kFar;
                    triangles.push_back({low, Vec2i(low.x, high.y), high});
                    triangles.push_back({low, high, Vec2i(high.x, low.y)});
                }
            }
            return;
        }
        // The outline clockwise from above, and where each side starts in it.
        const Vec2i corners[] = {{0, 0}, {0, kMerged}, {kMerged, kMerged}, {kMerged, 0}};
        const std::array<bool, 4> split = Split(square);
        std::vector<Vec2i> outline;
        std::array<int, 4> starts{};
        for (int side = 0; side < 4; ++side) {
            starts[side] = static_cast<int>(outline.size());
            outline.push_back(origin + corners[side]);
            if (split[side]) outline.push_back(origin + (corners[side] + corners[(side + 1) % 4]) / 2);
        }
        const int count = static_cast<int>(outline.size());
        // A fan from a corner whose own sides hold no middle node, else from the middle, so that every node on the
        // outline is a corner of a triangle.
        for (int corner = 0; corner < 4; ++corner) {
            if (split[corner] || split[(corner + 3) % 4]) continue;
            for (int i = 1; i + 1 < count; ++i) {
                triangles.push_back({outline[starts[corner]], outline[(starts[corner] + i) % count],
                                     outline[(starts[corner] + i + 1) % count]});
            }
            return;
        }
        const Vec2i middle = origin + kMerged / 2;
        for (int i = 0; i < count; ++i) triangles.push_back({middle, outline[i], outline[(i + 1) % count]});
    }

    bool Fits(int square) const {
        std::vector<std::array<Vec2i, 3>> triangles;
        AddSquare(square, triangles);
        const Vec2i origin = Origin(square);
        for (int y = 0; y <= kMerged; y += kFar) {
            for (int x = 0; x <= kMerged; x += kFar) {
                const Vec2i node = origin + Vec2i(x, y);
                const float height = PointAt(node).y;
                const float drawn = HeightOn(triangles, node);
                // Level ground may be missed below, but never covered.
                const bool level = terrain.IsLevel(corner + node, corner + node);
                if (std::abs(drawn - height) > allowed || (level && drawn > height + 0.01f)) return false;
            }
        }
        return true;
    }

    float HeightOn(const std::vector<std::array<Vec2i, 3>>& triangles, Vec2i node) const {
        const Vec2 point(node);
        for (const auto& triangle : triangles) {
            const Vec2 a(triangle[0]), b(triangle[1]), c(triangle[2]);
            const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
            const float u = ((b.x - point.x) * (c.y - point.y) - (c.x - point.x) * (b.y - point.y)) / area;
            const float v = ((c.x - point.x) * (a.y - point.y) - (a.x - point.x) * (c.y - point.y)) / area;
            const float w = 1.f - u - v;
            if (u < -1e-4f || v < -1e-4f || w < -1e-4f) continue;
            return u * PointAt(triangle[0]).y + v * PointAt(triangle[1]).y + w * PointAt(triangle[2]).y;
        }
        return PointAt(node).y;
    }

    const Terrain& terrain;
    Vec2i corner;
    float allowed;
    std::array<bool, kSquares * kSquares> merged = [] {
        std::array<bool, kSquares * kSquares> all{};
        all.fill(true);
        return all;
    }();
};

}  // namespace

void ModelTerrainBlock(Model& model, const Terrain& terrain, Vec2i corner, const Color& sand) {
    constexpr int kSize = Terrain::kBlockSteps;
    const bool level = terrain.IsLevel(corner, corner + kSize);
    const int stride = level ? 4 : (model.near ? 1 : MergedGrid::kFar);
    MeshBuilder& mesh = model.Use(Surface::Sand);
    const auto addNode = [&](Vec2i node) {
        const Vec3 point = GridPoint(terrain, node, stride);
        return mesh.SetColor(SandColor(sand, point)).AddVertex(point, terrain.NormalAt(node), SandUv(point));
    };
    if (level || model.near) {
        AddGrid(mesh, corner, kSize, stride, addNode);
        return;
    }
    const MergedGrid grid(terrain, corner, kFarError);
    std::map<std::pair<int, int>, uint32_t> added;
    const auto vertexAt = [&](Vec2i offset) {
        const auto [at, isNew] = added.try_emplace({offset.x, offset.y}, 0);
        if (isNew) {
            const Vec3 point = grid.PointAt(offset);
            at->second = mesh.SetColor(SandColor(sand, point))
                             .AddVertex(point, terrain.NormalAt(corner + offset), SandUv(point));
        }
        return at->second;
    };
    for (const auto& triangle : grid.Triangles())
        mesh.AddTriangle(vertexAt(triangle[0]), vertexAt(triangle[1]), vertexAt(triangle[2]));
}

Rect Terrain::ExtentFor(const Rect& area) {
    const float block = kStep * kBlockSteps;
    const Rect wanted = area.Expanded(kBorder);
    return Rect::FromMinMax(glm::floor(wanted.Min() / block) * block, glm::ceil(wanted.Max() / block) * block);
}

Terrain::Terrain(const MapSite& site) : extent(ExtentFor(site.plan.area)), steps(glm::round(extent.Size() / kStep)) {
    const MapPlan::Land& land = site.plan.land;
    heights = DistancesToBuiltGround(site);
    for (int y = 0; y <= steps.y; ++y) {
        for (int x = 0; x <= steps.x; ++x) {
            float& height = heights[y * (steps.x + 1) + x];
            const float toRim = std::min({x, y, steps.x - x, steps.y - y}) * kStep;
            const float room = math::SmoothStep(0.f, 1.f, std::min(height, toRim) / land.duneSetback);
            height = room > 0.f ? room * land.duneHeight * DuneShape(extent.Min() + Vec2(x, y) * kStep) : 0.f;
        }
    }
}

Vec3 Terrain::PointAt(Vec2i node) const {
    return InWorld(extent.Min() + Vec2(node) * kStep, kLevel + Height(node.x, node.y));
}

Vec3 Terrain::NormalAt(Vec2i node) const {
    // The slopes are overdone a little, to give the dunes a sunny and a shady side.
    return math::Normalize(Vec3(Height(node.x - 1, node.y) - Height(node.x + 1, node.y), 1.2f * kStep,
                                Height(node.x, node.y - 1) - Height(node.x, node.y + 1)));
}

float Terrain::HeightAt(Vec2 point) const {
    const Vec2 place = (point - extent.Min()) / kStep;
    const Vec2i node = glm::floor(place);
    const Vec2 share = place - Vec2(node);
    const float low = Height(node.x, node.y);
    const float high = Height(node.x + 1, node.y + 1);
    const float third = share.x > share.y ? Height(node.x + 1, node.y) : Height(node.x, node.y + 1);
    return kLevel + low + (third - low) * std::max(share.x, share.y) + (high - third) * std::min(share.x, share.y);
}

bool Terrain::IsLevel(Vec2i from, Vec2i to) const {
    for (int y = from.y; y <= to.y; ++y) {
        for (int x = from.x; x <= to.x; ++x) {
            if (Height(x, y) != 0.f) return false;
        }
    }
    return true;
}

float Terrain::Height(int x, int y) const {
    return x < 0 || y < 0 || x > steps.x || y > steps.y ? 0.f : heights[y * (steps.x + 1) + x];
}

std::vector<float> Terrain::DistancesToBuiltGround(const MapSite& site) const {
    const int row = steps.x + 1;
    std::vector<float> distances(row * (steps.y + 1));
    for (int i = 0; i < std::ssize(distances); ++i) {
        const Vec2 point = extent.Min() + Vec2(i % row, i / row) * kStep;
        const bool built = site.paved.Covers(point, PlotIndex::kMaxMargin) || site.taken.Covers(point, kStep);
        distances[i] = built ? 0.f : math::kInfinity;
    }
    // One sweep each way carries the distances across the grid.
    const float diagonal = kStep * std::numbers::sqrt2_v<float>;
    const auto relax = [&](int i, int way) {
        distances[i] = std::min({distances[i], distances[i + way] + kStep, distances[i + way * row] + kStep,
                                 distances[i + way * (row - 1)] + diagonal, distances[i + way * (row + 1)] + diagonal});
    };
    const int count = static_cast<int>(distances.size());
    for (int i = row + 1; i < count; ++i) relax(i, -1);
    for (int i = count - row - 2; i >= 0; --i) relax(i, 1);
    return distances;
}

void AddTerrain(MapSite& site, const std::shared_ptr<const Terrain>& terrain) {
    const Vec2i steps = terrain->Steps();
    const MapPlan::Land& land = site.plan.land;
    for (int y = 0; y < steps.y; y += Terrain::kBlockSteps) {
        for (int x = 0; x < steps.x; x += Terrain::kBlockSteps) {
            const Vec2i corner(x, y);
            const Bounds bounds{
                math::Flatten(terrain->PointAt(corner)) + math::kDown,
                math::Flatten(terrain->PointAt(corner + Terrain::kBlockSteps)) + math::kUp * land.duneHeight};
            site.Draw(Batch::Land, bounds, [terrain, corner, sand = land.sand](Model& model) {
                ModelTerrainBlock(model, *terrain, corner, sand);
            });
        }
    }

    MeshBuilder& mesh = site.sandSurface;
    const auto addNode = [&](Vec2i node) {
        mesh.Edit().vertices.push_back({terrain->PointAt(node)});
        return static_cast<uint32_t>(mesh.VertexCount() - 1);
    };
    // A car that leaves the area is put back within seconds, so the collider can end sooner than the picture.
    const Rect reachable = site.plan.area.Expanded(kBorder / 2.f);
    for (int y = 0; y < steps.y; y += kColliderSteps) {
        for (int x = 0; x < steps.x; x += kColliderSteps) {
            const Vec2i corner(x, y);
            if (!reachable.Contains(OnGround(terrain->PointAt(corner + kColliderSteps / 2)))) continue;
            AddGrid(mesh, corner, kColliderSteps,
                    terrain->IsLevel(corner, corner + kColliderSteps) ? kColliderSteps : 1, addNode);
        }
    }
}

Color SandColor(const Color& sand, Vec3 point) {
    const float patches = math::PerlinNoise(point.x / 47.f, point.z / 47.f) - 0.5f;
    const float fresh = math::Clamp01(point.y / 10.f);
    return (sand * Color{1.f + 0.04f * fresh, 1.f - 0.02f * fresh, 1.f - 0.1f * fresh})
        .Shaded(1.f + 0.16f * patches * (1.f - 0.6f * fresh));
}

Vec2 SandUv(Vec3 point) {
    return OnGround(point) / kSandRepeat;
}

}  // namespace maps
