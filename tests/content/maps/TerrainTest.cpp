#include "content/maps/MapSite.h"
#include "content/maps/Maps.h"
#include "content/maps/ground/Path.h"
#include "content/maps/ground/Terrain.h"
#include "support/EngineTest.h"

namespace {

constexpr int kBlock = maps::Terrain::kBlockSteps;

/// The height of the mesh's surface above a point, if it covers it.
std::optional<float> HeightOver(const Mesh& mesh, Vec2 point) {
    const std::vector<uint32_t> indices = mesh.Indices();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec3 a = mesh.vertices[indices[i]].position;
        const Vec3 b = mesh.vertices[indices[i + 1]].position;
        const Vec3 c = mesh.vertices[indices[i + 2]].position;
        const float area = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
        const float u = ((b.x - point.x) * (c.z - point.y) - (c.x - point.x) * (b.z - point.y)) / area;
        const float v = ((c.x - point.x) * (a.z - point.y) - (a.x - point.x) * (c.z - point.y)) / area;
        const float w = 1.f - u - v;
        if (u >= -1e-4f && v >= -1e-4f && w >= -1e-4f) return u * a.y + v * b.y + w * c.y;
    }
    return std::nullopt;
}

class TerrainLooks : public EngineTest, public testing::WithParamInterface<std::string_view> {
protected:
    /// Each block of the land in its near or far look, by its corner.
    std::map<std::pair<int, int>, MeshPtr> Looks(bool near) {
        std::map<std::pair<int, int>, MeshPtr> looks;
        for (int y = 0; y < terrain.Steps().y; y += kBlock) {
            for (int x = 0; x < terrain.Steps().x; x += kBlock) {
                MeshBuilder builder;
                maps::Model model(builder, 1, near, false, Color::White());
                maps::ModelTerrainBlock(model, terrain, {x, y}, Color::White());
                looks[{x, y}] = builder.Build();
            }
        }
        return looks;
    }

    /// Whether every node that one block has on its edge with the other lies on the other's surface, or at most
    /// `below` m below it and `above` m above it.
    static testing::AssertionResult Meet(const Mesh& one, const Mesh& other, float edgeX, float edgeZ,
                                         float below = 1e-3f, float above = 1e-3f) {
        for (const Vertex& vertex : one.vertices) {
            const Vec3& p = vertex.position;
            if (p.x != edgeX && p.z != edgeZ) continue;
            const std::optional<float> height = HeightOver(other, maps::OnGround(p));
            if (!height || p.y < *height - below || p.y > *height + above)
                return testing::AssertionFailure() << "a crack at " << p.x << ", " << p.z << " of "
                                                   << (height ? p.y - *height : math::kInfinity) << " m";
        }
        return testing::AssertionSuccess();
    }

    maps::MapSite site{maps::MapPlan::Load(GetParam()), scene::NewObject("Site")};
    maps::Terrain terrain{site};
};

TEST_P(TerrainLooks, TheFarLookMeetsItsNeighboursWithoutCracksAndKeepsTheLandsHeight) {
    constexpr int kFarStep = 2;
    constexpr float kAllowed = 0.5f;  // m
    const auto looks = Looks(false);
    size_t triangles = 0;
    size_t wholeGrid = 0;  // what the far grid takes unmerged
    for (const auto& [place, mesh] : looks) {
        const Vec2i corner(place.first, place.second);
        SCOPED_TRACE(fmt::format("block at {}, {}", corner.x, corner.y));
        const bool level = terrain.IsLevel(corner, corner + kBlock);
        triangles += mesh->TriangleCount();
        wholeGrid += level ? 2 * 4 * 4 : 2 * (kBlock / kFarStep) * (kBlock / kFarStep);
        // Each node that the rim takes from the near look between the far ones splits a triangle.
        const Vec3 origin = terrain.PointAt(corner);
        for (const Vertex& vertex : mesh->vertices) {
            const Vec2i node(glm::round(maps::OnGround(vertex.position - origin) / maps::Terrain::kStep));
            const bool onRim = node.x == 0 || node.y == 0 || node.x == kBlock || node.y == kBlock;
            wholeGrid += onRim && (node.x % kFarStep != 0 || node.y % kFarStep != 0);
        }

        const Vec3 far = terrain.PointAt(corner + kBlock);
        for (const Vec2i& next : {Vec2i(kBlock, 0), Vec2i(0, kBlock)}) {
            const auto neighbour = looks.find({corner.x + next.x, corner.y + next.y});
            if (neighbour == looks.end()) continue;
            const float edgeX = next.x ? far.x : math::kInfinity;
            const float edgeZ = next.y ? far.z : math::kInfinity;
            ASSERT_TRUE(Meet(*mesh, *neighbour->second, edgeX, edgeZ));
            ASSERT_TRUE(Meet(*neighbour->second, *mesh, edgeX, edgeZ));
        }
        for (int y = 0; y <= kBlock && !level; y += kFarStep) {
            for (int x = 0; x <= kBlock; x += kFarStep) {
                const Vec2i node = corner + Vec2i(x, y);
                const Vec3 point = terrain.PointAt(node);
                const std::optional<float> height = HeightOver(*mesh, maps::OnGround(point));
                ASSERT_TRUE(height) << "a hole at " << x << ", " << y;
                // Beside level ground the far grid is lowered to spare the roads.
                bool besideLevel = false;
                for (const Vec2i& step : {Vec2i(0), Vec2i(1, 0), Vec2i(-1, 0), Vec2i(0, 1), Vec2i(0, -1)})
                    besideLevel = besideLevel || terrain.IsLevel(node + step, node + step);
                if (!besideLevel) ASSERT_NEAR(*height, point.y, kAllowed) << "at " << x << ", " << y;
            }
        }
    }
    EXPECT_LT(triangles, wholeGrid);
}

// A block's near look lies beside its neighbour's far one on the camera's side, where a near rim above the far side
// hides what is behind it but one below opens a gap.
TEST_P(TerrainLooks, TheNearLookMeetsTheFarLookWithoutCracks) {
    constexpr float kDip = 0.25f;  // m by which a near node between the far ones may lie below the far side
    const auto nears = Looks(true);
    const auto fars = Looks(false);
    for (const auto& [place, near] : nears) {
        const Vec2i corner(place.first, place.second);
        SCOPED_TRACE(fmt::format("block at {}, {}", corner.x, corner.y));
        const Vec3 high = terrain.PointAt(corner + kBlock);
        const Vec3 low = terrain.PointAt(corner);
        for (const Vec2i& next : {Vec2i(kBlock, 0), Vec2i(0, kBlock), Vec2i(-kBlock, 0), Vec2i(0, -kBlock)}) {
            const auto far = fars.find({corner.x + next.x, corner.y + next.y});
            if (far == fars.end()) continue;
            const float edgeX = next.x > 0 ? high.x : next.x < 0 ? low.x : math::kInfinity;
            const float edgeZ = next.y > 0 ? high.z : next.y < 0 ? low.z : math::kInfinity;
            ASSERT_TRUE(Meet(*far->second, *near, edgeX, edgeZ));
            ASSERT_TRUE(Meet(*near, *far->second, edgeX, edgeZ, kDip + 1e-3f, math::kInfinity));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, TerrainLooks, testing::ValuesIn(maps::kNames),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
