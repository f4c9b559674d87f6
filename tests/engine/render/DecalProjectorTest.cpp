/*
 * Fits pictures from projectors onto a box that stands for a car body and checks the mesh that
 * results. The fixture hangs body, surface and projector under one car. Each test changes a part
 * of that, calls Refit and then reads the fitted mesh or the draw count, so Refit has to follow a
 * change before its effect can be read.
 */
#include "engine/math/Rotation.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "support/EngineTest.h"

namespace {

/// A 2 m box standing for a car body, a surface on its parent and a projector in front of its -z face.
class DecalFitting : public EngineTest {
protected:
    // The members below are built before this body runs, in the order they are declared, so body
    // and picture already exist here.
    DecalFitting() {
        surface.targets.emplace_back(body);
        projector.material = Material::Create({.texture = picture});
        projector.size = {0.5f, 0.5f, 4.f};
    }

    Object& car = scene::NewObject("car");
    MeshRenderer& body =
        car.AddChild("body").Add<MeshRenderer>(MeshBuilder().Box({}, Vec3(2)).Build(), Material::Create({}));
    DecalSurface& surface = car.Add<DecalSurface>();
    // The box is 2 m deep round its centre, so z = -1 puts the projector right on its face.
    Object& place = car.AddChild("decal", {{0.2f, 0.3f, -1.f}});
    DecalProjector& projector = place.Add<DecalProjector>();
    TexturePtr picture = Texture::Create(Image(4, 4, Color::Red()));
};

TEST_F(DecalFitting, LaysThePictureOnTheFacesTurnedTowardsItWithinItsBox) {
    surface.Refit();
    const Mesh& fitted = surface.FittedMesh();
    ASSERT_FALSE(fitted.vertices.empty());
    EXPECT_EQ(surface.DrawCount(), 1u);
    for (const Vertex& vertex : fitted.vertices) {
        // Only the face it looks at, though the box reaches through to the far one.
        EXPECT_NEAR(vertex.normal.z, -1.f, 1e-4f);
        EXPECT_NEAR(vertex.position.z, -1.f, 0.01f);
        EXPECT_GE(vertex.position.x, 0.2f - 0.25f - 1e-4f);
        EXPECT_LE(vertex.position.x, 0.2f + 0.25f + 1e-4f);
        EXPECT_GE(vertex.position.y, 0.3f - 0.25f - 1e-4f);
        EXPECT_LE(vertex.position.y, 0.3f + 0.25f + 1e-4f);
    }
    // Its corners cover the quarter square metre it was given.
    const Bounds& bounds = fitted.GetBounds();
    EXPECT_NEAR(bounds.Size().x, 0.5f, 1e-3f);
    EXPECT_NEAR(bounds.Size().y, 0.5f, 1e-3f);
}

TEST_F(DecalFitting, ShowsNothingWithoutSizeOrWhileSwitchedOff) {
    for (const Vec3& size : {Vec3(0.f, 0.5f, 2.f), Vec3(0.5f, -1.f, 2.f)}) {
        projector.SetSize(size);
        surface.Refit();
        EXPECT_EQ(surface.DrawCount(), 0u);
    }
    // A valid size again, so that the inactive object alone accounts for the empty result.
    projector.SetSize({0.5f, 0.5f, 2.f});
    place.SetActive(false);
    surface.Refit();
    EXPECT_EQ(surface.DrawCount(), 0u);
}

TEST_F(DecalFitting, FollowsADentAndAMovedPartButNotTheCarDrivingOn) {
    surface.Refit();
    // An unchanged version after the car has moved shows that the mesh was not fitted anew.
    const uint32_t first = surface.FittedMesh().Version();
    car.SetPosition({30, 0, 12});
    surface.Refit();
    EXPECT_EQ(surface.FittedMesh().Version(), first);

    Mesh& dented = body.OwnMesh();
    // Pushes in the -z side alone: its vertices go from -1 to -0.9, those at +1 stay.
    for (Vertex& vertex : dented.vertices) vertex.position.z += vertex.position.z < 0.f ? 0.1f : 0.f;
    dented.MarkChanged();
    surface.Refit();
    for (const Vertex& vertex : surface.FittedMesh().vertices) EXPECT_NEAR(vertex.position.z, -0.9f, 0.01f);

    // The part hangs forward.
    body.GetObject().SetLocalPosition({0, 0, -0.15f});
    // The dent is still there: -0.9 - 0.15 = -1.05, measured from the car, which stands at z = 12.
    surface.Refit();
    for (const Vertex& vertex : surface.FittedMesh().vertices) EXPECT_NEAR(vertex.position.z, -1.05f, 0.01f);
}

TEST_F(DecalFitting, SharesOneDrawAmongProjectorsAndPictures) {
    Object& second = car.AddChild("second", {{-0.5f, -0.4f, -1.f}});
    auto& other = second.Add<DecalProjector>();
    other.material = Material::Create({.texture = Texture::Create(Image(4, 4, Color::Blue()))});
    other.size = {0.3f, 0.3f, 2.f};
    surface.Refit();
    EXPECT_EQ(surface.DrawCount(), 1u);
    EXPECT_EQ(surface.FittedMesh().slots.size(), 1u);
}

}  // namespace
