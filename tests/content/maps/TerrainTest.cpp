#include "content/maps/MapSite.h"
#include "content/maps/Maps.h"
#include "content/maps/ground/Path.h"
#include "content/maps/ground/Terrain.h"
#include "support/EngineTest.h"

namespace {

class TerrainLooks : public EngineTest, public testing::WithParamInterface<std::string_view> {
protected:
    /// A block of the land as its far or its farthest look models it.
    MeshPtr Look(Vec2i corner, bool farthest) {
        MeshBuilder builder;
        maps::Model model(builder, 1, false, false, Color::White());
        model.farthest = farthest;
        maps::ModelTerrainBlock(model, terrain, corner, Color::White());
        return builder.Build();
    }

    /// Its nodes on the block's outline, in x and z order.
    static std::vector<std::array<float, 3>> Outline(const Mesh& mesh, const Bounds& block) {
        std::vector<std::array<float, 3>> nodes;
        for (const Vertex& vertex : mesh.vertices) {
            const Vec3& p = vertex.position;
            if (p.x == block.min.x || p.x == block.max.x || p.z == block.min.z || p.z == block.max.z)
                nodes.push_back({p.x, p.z, p.y});
        }
        std::ranges::sort(nodes);
        return nodes;
    }

    /// The height of the mesh's surface above a point, if it covers it.
    static std::optional<float> HeightOver(const Mesh& mesh, Vec2 point) {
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

    maps::MapSite site{maps::MapPlan::Load(GetParam()), scene::NewObject("Site")};
    maps::Terrain terrain{site};
};

TEST_P(TerrainLooks, FarLooksMeetWithoutCracksAndKeepTheLandsHeight) {
    constexpr int kBlock = maps::Terrain::kBlockSteps;
    constexpr int kFarStep = 2;
    struct FarLook {
        bool farthest;
        float allowed;  ///< m
        size_t triangles = 0;
    };
    FarLook looks[] = {{false, 0.5f}, {true, 1.5f}};
    // What the far look's grid of every other node takes, unmerged.
    size_t wholeGrid = 0;
    const Vec2i steps = terrain.Steps();
    for (int y = 0; y < steps.y; y += kBlock) {
        for (int x = 0; x < steps.x; x += kBlock) {
            const Vec2i corner(x, y);
            const bool level = terrain.IsLevel(corner, corner + kBlock);
            wholeGrid += level ? 2 * 4 * 4 : 2 * (kBlock / kFarStep) * (kBlock / kFarStep);
            const Bounds block{terrain.PointAt(corner), terrain.PointAt(corner + kBlock)};
            std::vector<std::array<float, 3>> outline;
            for (FarLook& look : looks) {
                SCOPED_TRACE(fmt::format("block at {}, {}, farthest {}", x, y, look.farthest));
                const MeshPtr mesh = Look(corner, look.farthest);
                look.triangles += mesh->TriangleCount();
                // The same nodes along the edges, so that either look meets a neighbour in either look exactly.
                if (outline.empty()) outline = Outline(*mesh, block);
                ASSERT_EQ(Outline(*mesh, block), outline);
                for (int ny = 0; ny <= kBlock && !level; ny += kFarStep) {
                    for (int nx = 0; nx <= kBlock; nx += kFarStep) {
                        const Vec2i node = corner + Vec2i(nx, ny);
                        const Vec3 point = terrain.PointAt(node);
                        const std::optional<float> height = HeightOver(*mesh, maps::OnGround(point));
                        ASSERT_TRUE(height) << "a hole at " << nx << ", " << ny;
                        // Beside level ground the far grid is lowered to spare the roads.
                        if (!terrain.IsLevel(node - 1, node + 1)) {
                            bool besideLevel = false;
                            for (const Vec2i& step : {Vec2i(1, 0), Vec2i(-1, 0), Vec2i(0, 1), Vec2i(0, -1)})
                                besideLevel = besideLevel || terrain.IsLevel(node + step, node + step);
                            if (!besideLevel) ASSERT_NEAR(*height, point.y, look.allowed) << nx << ", " << ny;
                        }
                    }
                }
            }
        }
    }
    EXPECT_LT(looks[0].triangles, wholeGrid);
    EXPECT_LT(looks[1].triangles, looks[0].triangles);
}

INSTANTIATE_TEST_SUITE_P(, TerrainLooks, testing::ValuesIn(maps::kNames),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
