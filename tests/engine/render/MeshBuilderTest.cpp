/*
 * Checks the geometry that MeshBuilder produces: which way triangles and normals face under a
 * turning, scaling and mirroring transform, and at which crease angle SmoothNormals blends the
 * faces that meet at a corner.
 */
#include <gmock/gmock.h>

#include "engine/math/Rotation.h"
#include "engine/render/MeshBuilder.h"

namespace {

TEST(MeshBuilder, ClosedShapesFaceOutwardsEvenWhenMirrored) {
    const std::map<std::string, std::function<void(MeshBuilder&)>> shapes = {
        {"box", [](MeshBuilder& b) { b.Box({}, {1, 2, 3}); }},
        {"sphere", [](MeshBuilder& b) { b.Sphere({}, {1, 2, 1}); }},
        {"cylinder", [](MeshBuilder& b) { b.Cylinder({-1, -1, 0}, {1, 1, 0}, 0.5f); }},
        {"cone", [](MeshBuilder& b) { b.Cone({0, 0, 1}, {0, 0, -1}, 1.f, 0.f); }},
        {"appended", [](MeshBuilder& b) { b.Append(*MeshBuilder().Box({}, Vec3(1)).Build()); }}};
    for (const auto& [name, model] : shapes) {
        for (const float mirror : {1.f, -1.f}) {
            SCOPED_TRACE(fmt::format("{} x {}", name, mirror));
            MeshBuilder builder;
            // The pushed transform has no offset, so the origin stays inside each shape. A scale
            // of -1 along x reverses the winding unless the builder swaps it back.
            model(builder.Push({}, math::Euler(10, 20, 30), {mirror, 1, 2}));
            const MeshPtr mesh = builder.Build();
            const std::vector<uint32_t> indices = mesh->Indices();
            ASSERT_FALSE(indices.empty());
            for (size_t i = 0; i < indices.size(); i += 3) {
                const Vertex& first = mesh->vertices[indices[i]];
                const Vec3 face = math::Cross(mesh->vertices[indices[i + 1]].position - first.position,
                                              mesh->vertices[indices[i + 2]].position - first.position);
                // Each shape is convex round the origin, so an outward face points the same way as
                // the position of its corner.
                ASSERT_GT(math::Dot(face, first.position), 0.f);
                ASSERT_GT(math::Dot(face, first.normal), 0.f);
            }
        }
    }
}

TEST(MeshBuilder, SmoothingRoundsOnlyEdgesFlatterThanTheCrease) {
    // The faces of a box meet at 90 degrees: a crease of 80 keeps them flat, one of 100 averages
    // -x, -y and -z into the diagonal.
    const auto cornerNormal = [](float crease) {
        return MeshBuilder().Box({}, Vec3(2)).SmoothNormals(crease).Build()->vertices[0].normal;
    };
    EXPECT_TRUE(math::Approximately(cornerNormal(80), math::kBack));
    EXPECT_TRUE(math::Approximately(cornerNormal(100), math::Normalize(Vec3(-1))));
}

}  // namespace
