/*
 * Checks that the occluder boxes of modelled things are hidden by the walls and roofs around them.
 * Each thing is modelled with several seeds in its near and far looks, and sight lines run from
 * eyes around the plot to points in each box. Each line must cross the front of a facade or tower
 * triangle first, because a box seen through a gap would hide what the player should see.
 */
#include <gtest/gtest.h>

#include "content/maps/things/Model.h"
#include "content/maps/things/Thing.h"

namespace {

/// Whether the way from `from` to `to` crosses the front of a wall or a roof before it gets there.
bool Blocked(const Mesh& mesh, Vec3 from, Vec3 to) {
    const Vec3 way = to - from;
    for (const maps::Surface surface : {maps::Surface::Facade, maps::Surface::Tower}) {
        const size_t slot = static_cast<size_t>(surface);
        // A mesh can have fewer slots than the surface's number, and then it has no such triangles
        // to test.
        if (slot >= mesh.slots.size()) continue;
        const std::vector<uint32_t>& indices = mesh.slots[slot];
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vec3 a = mesh.vertices[indices[i]].position;
            const Vec3 ab = mesh.vertices[indices[i + 1]].position - a;
            const Vec3 ac = mesh.vertices[indices[i + 2]].position - a;
            // Seen from its front, which faces the way back.
            if (math::Dot(math::Cross(ab, ac), way) >= 0.f) continue;
            // Solves from + along * way = a + u * ab + v * ac for the three unknowns. The
            // determinant is the negative of the dot product tested above, so for the triangles
            // that get this far it is above zero and can be divided by.
            const Vec3 across = math::Cross(way, ac);
            const float determinant = math::Dot(ab, across);
            const Vec3 offset = from - a;
            const float u = math::Dot(offset, across) / determinant;
            const Vec3 up = math::Cross(offset, ab);
            const float v = math::Dot(way, up) / determinant;
            const float along = math::Dot(ac, up) / determinant;
            // The crossing must lie inside the triangle and between the two ends. With u = 0.2, v
            // = 0.3 and along = 0.5 the line is blocked halfway; u = 0.7 and v = 0.5 add up to
            // 1.2, which is past the edge opposite a.
            if (u >= 0.f && v >= 0.f && u + v <= 1.f && along > 0.f && along < 1.f) return true;
        }
    }
    return false;
}

TEST(Occluders, EveryOneIsClosedInByTheWallsAndRoofsModelledAroundIt) {
    int boxes = 0;
    for (const auto& family :
         {maps::Nature(), maps::StreetFurniture(), maps::Houses(), maps::Industry(), maps::Landmarks()}) {
        for (const maps::Thing& thing : family) {
            for (const uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
                for (const bool near : {true, false}) {
                    SCOPED_TRACE(fmt::format("{}, seed {}, {}", thing.name, seed, near ? "near" : "far"));
                    MeshBuilder builder;
                    maps::Model model(builder, seed, near, true, Color::Gray());
                    thing.model(model);
                    // Boxes and mesh come from the same builder after one modelling run, so they
                    // belong to the same seed and look.
                    const std::vector<Mat4> occluders = builder.TakeOccluders();
                    const MeshPtr mesh = builder.Build();
                    boxes += static_cast<int>(occluders.size());
                    // Eyes round the plot, close by and farther off, low and high.
                    const float reach = math::Length(Vec2(thing.size.x, thing.size.z)) / 2.f;
                    std::vector<Vec3> eyes;
                    // Reach is half the plot's diagonal, so both circles lie outside the plot. A
                    // plot of 6 by 8 m has a reach of 5 m and gets eyes 7 and 40 m from its
                    // middle.
                    for (const float distance : {reach + 2.f, 2.f * reach + 30.f}) {
                        for (int turn = 0; turn < 12; ++turn) {
                            // Steps of 30 degrees, turned a little so that no eye sits exactly on
                            // an axis of the plot.
                            const float angle = static_cast<float>(turn) * 0.5236f + 0.1f;
                            for (const float height : {1.5f, thing.size.y * 0.5f, thing.size.y + 25.f})
                                eyes.push_back({distance * std::cos(angle), height, distance * std::sin(angle)});
                        }
                    }
                    for (const Mat4& box : occluders) {
                        // The three bits of the number choose the sides in x, y and z: corner 5
                        // becomes 0.95, -0.95, 0.95.
                        for (int corner = 0; corner < 9; ++corner) {
                            // Each corner a little inside, and the middle.
                            const Vec3 unit = corner == 8
                                                  ? Vec3(0.f)
                                                  : Vec3(corner & 1 ? 0.95f : -0.95f, corner & 2 ? 0.95f : -0.95f,
                                                         corner & 4 ? 0.95f : -0.95f);
                            // The matrix takes a cube from -1 to 1 on each axis to the box's place
                            // and size.
                            const Vec3 inside(box * Vec4(unit, 1.f));
                            for (const Vec3& eye : eyes) {
                                ASSERT_TRUE(Blocked(*mesh, eye, inside))
                                    << fmt::format("from {:.1f} {:.1f} {:.1f} to {:.1f} {:.1f} {:.1f}", eye.x, eye.y,
                                                   eye.z, inside.x, inside.y, inside.z);
                            }
                        }
                    }
                }
            }
        }
    }
    // Without any box the loops above would pass having checked nothing.
    EXPECT_GT(boxes, 0);
}

}  // namespace
