/*
 * Draws small scenes into a 160 x 120 picture and checks them by the colour at projected world
 * points and by the draws and triangles counted for the last frame. The fixture supplies a camera,
 * a cube mesh and helpers that turn world points into pixels. A capture renders a frame and
 * replaces those counts, so a test reads them right after the capture they belong to. Step runs
 * the updates in between, which is how the tests tell what shows at once from what waits for the
 * next update.
 */
#include "engine/debug/DebugGui.h"
#include "engine/input/InputFeed.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/MergedParts.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Painter.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Quality.h"
#include "engine/render/Render.h"
#include "engine/render/SceneryRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SkidStrip.h"
#include "engine/render/Sky.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kBlack{0, 0, 0, 255};

// Adds up the differences of the four channels and accepts a sum below 30. For instance 250 10 5
// 255 is 5 + 10 + 5 = 20 away from red and passes, while black is 255 away.
MATCHER_P(IsNear, wanted, "") {
    *result_listener << fmt::format("is {} {} {} {}", arg.r, arg.g, arg.b, arg.a);
    return std::abs(arg.r - wanted.r) + std::abs(arg.g - wanted.g) + std::abs(arg.b - wanted.b) +
               std::abs(arg.a - wanted.a) <
           30;
}

class Drawing : public EngineTest {
protected:
    // Camera and cube are initialised before this body. The black background makes a point where
    // nothing is drawn read as kBlack.
    Drawing() {
        Screen::SetSize(160, 120);
        camera.background = Color::Black();
    }

    /// A red cube below `figure`.
    MeshRenderer& AddPart(Object& figure, Vec3 position) {
        return figure.AddChild("Part", {position})
            .Add<MeshRenderer>(cube, Material::Create({.shading = Shading::Unlit, .color = Color::Red()}));
    }

    MeshRenderer& AddCube(Vec3 position, Material material) {
        return scene::NewObject("cube", {position}).Add<MeshRenderer>(cube, Material::Create(std::move(material)));
    }

    // Screen points count y from the bottom, picture rows from the top: at a height of 120, y = 0
    // is row 119.
    static Pixel AtScreen(const Image& picture, Vec2 point) {
        return picture.At(static_cast<int>(point.x), picture.Height() - 1 - static_cast<int>(point.y));
    }

    // Renders a new frame on each call. Tests that count frames or compare points of one picture
    // capture once and use AtScreen instead.
    Pixel Seen(Vec3 point) const { return AtScreen(render::Capture(), camera.WorldToScreen(point)); }

    /// A scenery cell of 400 m holding, round each centre, a box of 12 triangles when near and a board of 2 when far.
    SceneryRenderer& BoxesNearBoardsFar(float nearDistance, std::initializer_list<Vec3> centres) {
        auto& scenery = scene::NewObject("scenery").Add<SceneryRenderer>();
        scenery.materials = {Material::Create({.color = Color::Gray()})};
        scenery.cellSize = 400.f;
        scenery.nearDistance = nearDistance;
        // Shadow triangles would otherwise be counted along with those of the boxes and boards.
        scenery.castsShadow = false;
        for (const Vec3& centre : centres) {
            // The centre is captured by value, so the builder function does not depend on the loop
            // variable after this pass.
            scenery.Add(Bounds::FromCenter(centre, Vec3(2)), [=](MeshBuilder& builder, SceneryRenderer::Detail detail) {
                if (detail == SceneryRenderer::Detail::Near) {
                    builder.Box(centre, Vec3(2));
                } else {
                    builder.Quad(centre + Vec3(-1, -1, 0), centre + Vec3(-1, 1, 0), centre + Vec3(1, 1, 0),
                                 centre + Vec3(1, -1, 0));
                }
            });
        }
        return scenery;
    }

    /// The draws and triangles that `scenery` adds to a frame seen from `pose`.
    std::pair<int, int> DrawnBy(SceneryRenderer& scenery, const Pose& pose) {
        // Captures the same view without and with the scenery and subtracts, so that whatever else
        // the frame draws cancels out. The camera stays at this pose afterwards and the scenery
        // stays enabled.
        camera.GetObject().SetPose(pose);
        scenery.SetEnabled(false);
        render::Capture();
        const RenderStats without = render::LastFrame();
        scenery.SetEnabled(true);
        render::Capture();
        const RenderStats with = render::LastFrame();
        return {with.draws - without.draws, with.triangles - without.triangles};
    }

    // Looks down at about the origin: from 6 m up and 8 m back the angle to it is close to 37
    // degrees.
    Camera& camera = scene::NewObject("camera", {{0, 6, -8}, math::Euler(35, 0, 0)}).Add<Camera>();
    MeshPtr cube = MeshBuilder().Box({}, Vec3(2)).Build();
};

TEST_F(Drawing, ThingsShowWhereTheCameraSaysAndFollowTheirChanges) {
    const Vec3 place(3, 1, 0);
    MeshRenderer& red = AddCube(place, {.shading = Shading::Unlit, .color = Color::Red()});
    MeshRenderer& twin = *scene::Clone(red.GetObject(), nullptr).Get<MeshRenderer>();
    twin.GetObject().SetPosition(-place);
    // Overrides the colour for this renderer's slot alone. The clone's original has to stay red,
    // which the next checks confirm.
    twin.SlotValues(0).Set("_Color", Color::Green());
    EXPECT_GT(camera.WorldToViewport(place).x, 0.5f);
    EXPECT_TRUE(red.WorldBounds().Hit(camera.ScreenToRay(camera.WorldToScreen(place))));
    EXPECT_THAT(Seen(place), IsNear(kRed));
    EXPECT_THAT(Seen(-place), IsNear(kGreen));

    // Changing the mesh through OwnMesh must leave the clone as it was, so the clone is looked at
    // again below. Lifted by 3 m, the cube spans y = 3 to 5 and clears the point at y = 1.
    for (Vertex& vertex : red.OwnMesh().vertices) vertex.position.y += 3.f;
    red.mesh->MarkChanged();
    EXPECT_THAT(Seen(place), IsNear(kBlack));
    EXPECT_THAT(Seen(-place), IsNear(kGreen));

    // The level without a mesh takes over from 5 m. The twin at (-3, -1, 0) is about 11 m from the
    // camera, so it vanishes; a bias of 4 stretches the limit to 20 m and it returns.
    twin.levels = {{5.f, nullptr}};
    EXPECT_THAT(Seen(-place), IsNear(kBlack));
    Quality::Current().lodBias = 4.f;
    EXPECT_THAT(Seen(-place), IsNear(kGreen));
}

TEST_F(Drawing, ShadowsOfMovingThingsFollowTheSettingButTheScenerysStay) {
    // With the sun towards +y and +z, a shadow falls as far towards -z as its caster is high: a
    // cube at (-3, 3, 3) shades the ground at (-3, 0, 0), and the scenery's box at (3, 3, 3)
    // shades (3, 0, 0).
    scene::NewObject("sky").Add<Sky>(Lighting{.toSun = {0, 1, 1}});
    AddCube({-3, 3, 3}, {});
    auto& scenery = scene::NewObject("scenery").Add<SceneryRenderer>();
    scenery.materials = {Material::Create({.color = Color::Gray()})};
    scenery.Add(Bounds::FromCenter({}, Vec3(40)), [](MeshBuilder& builder, SceneryRenderer::Detail) {
        builder.Box({0, -1, 0}, {40, 2, 40}).Box({3, 3, 3}, Vec3(2));
    });

    // The origin lies between the two shadows and gives the brightness that the others are
    // compared with.
    const int lit = Seen({0, 0, 0}).r;
    EXPECT_LT(Seen({-3, 0, 0}).r, lit - 25);
    // Takes away the shadow of the separate cube, while the one built into the scenery has to
    // remain.
    Quality::Current().shadows = false;
    EXPECT_NEAR(Seen({-3, 0, 0}).r, lit, 5);
    EXPECT_LT(Seen({3, 0, 0}).r, lit - 25);
}

TEST_F(Drawing, PartsOfAMergerBuiltSwitchedOffStillShowAndShowOnceItIsOn) {
    const Vec3 place(3, 1, 0);
    const MaterialPtr red = Material::Create({.shading = Shading::Unlit, .color = Color::Red()});
    Object& built =
        scene::Instantiate({.name = "figure", .build = [&](Object& figure) {
                                Object& part = figure.AddChild("Part", {place});
                                part.Add<MeshRenderer>(cube, red);
                                figure.Add<MergedRenderers>(std::vector<Ref<Object>>{&part}).SetEnabled(false);
                            }});
    MergedRenderers& merger = *built.Get<MergedRenderers>();
    // Starts with the state it was built in, switches on and then off again, so that handing the
    // part over is tried in both directions. Step lets the merger update after each switch.
    for (const bool on : {false, true, false}) {
        SCOPED_TRACE(on);
        merger.SetEnabled(on);
        Step();
        EXPECT_THAT(Seen(place), IsNear(kRed));
        if (on) EXPECT_EQ(merger.SlotCount(), 1u) << "drawn by the merger";
    }
}

// What changes after the merger's update, as the game's later updates may, shows in that frame's picture.
TEST_F(Drawing, APartOfAMergerShowsWhereItIsNowAndGoesAsSoonAsItIsSwitchedOff) {
    const Vec3 place(3, 1, 0);
    Object& figure = scene::NewObject("figure");
    MeshRenderer& part = AddPart(figure, {40, 1, 0});  // out of sight
    figure.Add<MergedRenderers>(std::vector<Ref<Object>>{&part.GetObject()});
    Step();
    EXPECT_THAT(Seen(place), IsNear(kBlack));

    // There is no Step before the next picture: the position is expected to be read when drawing,
    // not at the merger's last update.
    part.GetObject().SetPosition(place);
    EXPECT_THAT(Seen(place), IsNear(kRed)) << "moved into sight";
    // Replacing the list drops the part's hold on its red material, and the test keeps none of its
    // own. The next picture still needs that material, so it has to outlive the replacement.
    part.materials = {Material::Create({.shading = Shading::Unlit, .color = Color::Green()})};
    EXPECT_THAT(Seen(place), IsNear(kRed)) << "the material as it was at the update, still there";
    Step();
    EXPECT_THAT(Seen(place), IsNear(kGreen));
    part.SetEnabled(false);
    EXPECT_THAT(Seen(place), IsNear(kBlack)) << "switched off";
}

TEST_F(Drawing, APartOfAMergerSwitchedOnBeforeTheDrawingIsDrawnOnceAndTheOthersStay) {
    const Vec3 places[] = {{3, 1, 0}, {-3, 1, 0}, {0, 1, 3}};
    Object& figure = scene::NewObject("figure");
    MeshRenderer& going = AddPart(figure, places[0]);
    MeshRenderer& staying = AddPart(figure, places[1]);
    MeshRenderer& coming = AddPart(figure, places[2]);
    // Switched off before the first update, so the merger starts out with the two other parts.
    coming.SetEnabled(false);
    figure.Add<MergedRenderers>(
        std::vector<Ref<Object>>{&going.GetObject(), &staying.GetObject(), &coming.GetObject()});
    Step();

    // In this order the part that comes takes the place of the one that goes, before the merger in the drawing.
    coming.SetEnabled(true);
    going.SetEnabled(false);
    // One capture serves both the colours and the count, so they describe the same frame. A part
    // drawn by itself and by the merger as well would look right but add 12 triangles, which the
    // comparison at the end catches.
    const Image picture = render::Capture();
    const int triangles = render::LastFrame().triangles;
    EXPECT_THAT(AtScreen(picture, camera.WorldToScreen(places[0])), IsNear(kBlack));
    EXPECT_THAT(AtScreen(picture, camera.WorldToScreen(places[1])), IsNear(kRed));
    EXPECT_THAT(AtScreen(picture, camera.WorldToScreen(places[2])), IsNear(kRed));
    Step();
    render::Capture();
    EXPECT_EQ(render::LastFrame().triangles, triangles) << "as once the merger has taken the new part";
}

TEST_F(Drawing, TheScenerysShadowsComeCoarseAtOnceThenWholeAndAreRedrawnOverSeveralFrames) {
    scene::NewObject("sky").Add<Sky>(Lighting{.toSun = {0, 1, 1}});
    auto& scenery = scene::NewObject("scenery").Add<SceneryRenderer>();
    scenery.materials = {Material::Create({.color = Color::Gray()})};
    scenery.cellSize = 4.f;
    // Adds a box to the scenery. With nearOnly it is left out of the far look, which makes it
    // possible to tell from the shadows which look was drawn into the map.
    const auto box = [&](Vec3 centre, Vec3 size, bool nearOnly) {
        scenery.Add(Bounds::FromCenter(centre, size), [=](MeshBuilder& builder, SceneryRenderer::Detail detail) {
            if (!nearOnly || detail == SceneryRenderer::Detail::Near) builder.Box(centre, size);
        });
    };
    // The ground's top lies at y = 0. The sun's slope moves each shadow 3 m towards -z, so the
    // boxes at z = 3 shade the ground at z = 0.
    box({0, -1, 0}, {40, 2, 40}, false);
    box({-3, 3, 3}, Vec3(2), false);
    box({3, 3, 3}, Vec3(2), true);
    // Takes a picture already captured. Calling Seen here would render extra frames and upset the
    // count of frames on which this test rests.
    const auto red = [&](const Image& picture, Vec3 point) { return AtScreen(picture, camera.WorldToScreen(point)).r; };
    const Vec3 underBoth(-3, 0, 0);
    const Vec3 underNearOnly(3, 0, 0);

    const Image first = render::Capture();
    const int lit = red(first, {0, 0, 0});
    EXPECT_LT(red(first, underBoth), lit - 25);
    EXPECT_NEAR(red(first, underNearOnly), lit, 5);
    // In frames two and three the coarse map is still shown, without the box that exists in the
    // near look alone. The fourth frame shows the whole map.
    for (int frame = 0; frame < 2; ++frame) EXPECT_NEAR(red(render::Capture(), underNearOnly), lit, 5) << frame;
    EXPECT_LT(red(render::Capture(), underNearOnly), lit - 25);

    // Moved on by most of the slack: the shown map stays while the next one is drawn, a share each frame.
    Object& eye = camera.GetObject();
    // Backing away along the view direction keeps the scene in the middle of the picture, so the
    // same points can still be sampled.
    eye.SetPosition(eye.Position() - eye.Rotation() * math::kForward * 28.f);
    std::vector<int> triangles;
    std::vector<int> shadowTriangles;  // those counted as the shadows' stage
    for (int frame = 0; frame < 4; ++frame) {
        const Image picture = render::Capture();
        EXPECT_LT(red(picture, underBoth), lit - 25) << frame;
        EXPECT_LT(red(picture, underNearOnly), lit - 25) << frame;
        const RenderStats& stats = render::LastFrame();
        triangles.push_back(stats.triangles);
        shadowTriangles.push_back(stats.Of(DrawStage::Shadows).triangles);
        int staged = 0;
        // The stages have to add up to the frame's total, so that no triangle is counted twice or
        // left out of them.
        for (const RenderStats::Stage& stage : stats.stages) staged += stage.triangles;
        EXPECT_EQ(staged, stats.triangles) << frame;
    }
    // Ground and two boxes, 12 triangles each, make 36 for a full redraw of the shadow map.
    const int shadows = 3 * 12;
    int drawn = 0;
    // The fourth frame comes after the redraw and serves as the baseline. What the three before it
    // draw beyond that is their share of the map: each less than 36, together exactly 36.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_LT(triangles[frame] - triangles.back(), shadows) << frame;
        EXPECT_EQ(shadowTriangles[frame] - shadowTriangles.back(), triangles[frame] - triangles.back()) << frame;
        drawn += triangles[frame] - triangles.back();
    }
    EXPECT_EQ(drawn, shadows);

    // Outrun while the next map is begun: it is finished at once.
    eye.SetPosition(eye.Position() - eye.Rotation() * math::kForward * 28.f);
    render::Capture();
    eye.SetPosition(eye.Position() - eye.Rotation() * math::kForward * 5.f);
    const Image outrun = render::Capture();
    // The frame before had drawn one box of the new map, 12 of its 36 triangles, so the remaining
    // 24 all fall into this frame.
    EXPECT_EQ(render::LastFrame().triangles - triangles.back(), shadows - 12);
    EXPECT_LT(red(outrun, underNearOnly), lit - 25);
}

TEST_F(Drawing, AScenerysCellDrawsOnlyTheSquaresInSightEachInTheLookForItsOwnDistance) {
    // Looks are chosen at 60 m: the box at 20 m is near, the three at 150 m are far. They share
    // one 400 m cell, so leaving any out has to work on squares smaller than a cell.
    SceneryRenderer& scenery =
        BoxesNearBoardsFar(60.f, {Vec3(0, 1, 20), Vec3(0, 1, 150), Vec3(0, 1, -150), Vec3(150, 1, 0)});
    const auto drawn = [&](float yaw) { return DrawnBy(scenery, {{0, 1, 0}, math::Euler(0, yaw, 0)}); };

    // Ahead, the near box and the far board, one draw for each look; behind and to the right, nothing.
    EXPECT_EQ(drawn(0), std::pair(2, 12 + 2));
    // To the right, only the far board there.
    EXPECT_EQ(drawn(90), std::pair(1, 2));
    // Each of the centres is at least 45 degrees off this direction, which is outside the view.
    EXPECT_EQ(drawn(45), std::pair(0, 0));
}

TEST_F(Drawing, ASquareInTheFarLookIsNotDrawnNearToo) {
    // Three squares in a row of the cell; the middle one is the farthest from the eye.
    SceneryRenderer& scenery = BoxesNearBoardsFar(140.f, {Vec3(-5, 1, 5), Vec3(95, 1, 95), Vec3(105, 1, 5)});
    // From this eye the outer squares are about 101 m away and the middle one about 181 m, with
    // the limit at 140 m. A near range drawn straight across from the first to the third would
    // include the middle box as well and give 12 triangles more.
    EXPECT_EQ(DrawnBy(scenery, {{50, 1, -80}, math::kNoRotation}).second, 12 + 2 + 12);
}

TEST_F(Drawing, SceneryWhollyBehindAnOccluderIsLeftOutAndThePictureStaysTheSame) {
    // Two walls with a gap between them, and a box behind each wall and one behind the gap, each in its own square.
    const auto build = [](bool marked) {
        auto& scenery = scene::NewObject("scenery").Add<SceneryRenderer>();
        scenery.materials = {Material::Create({.color = Color::Gray()})};
        scenery.cellSize = 20.f;
        scenery.castsShadow = false;
        const auto add = [&](Vec3 centre, Vec3 size, bool solid) {
            scenery.Add(Bounds::FromCenter(centre, size), [=](MeshBuilder& builder, SceneryRenderer::Detail) {
                builder.Box(centre, size);
                // The occluder is 2 percent smaller than the wall, so it stays inside what is
                // really drawn and does not hide anything that shows past the wall's edge.
                if (solid && marked) builder.Occluder(centre, size * 0.98f);
            });
        };
        // The walls cover x = -14 to -2 and 2 to 14, which leaves a gap of 4 m. From x = 0 the
        // boxes at x = -9 and 9, twice as far off, appear at about -4.5 and 4.5 on the walls, and
        // the middle one appears in the gap.
        for (const float x : {-8.f, 8.f}) add({x, 5, 30}, {12, 10, 1}, true);
        for (const float x : {-9.f, 0.f, 9.f}) add({x, 1, 60}, Vec3(2), false);
        return &scenery;
    };
    SceneryRenderer* occluding = build(true);
    SceneryRenderer* plain = build(false);
    const auto drawn = [&](SceneryRenderer* shown, const Pose& pose) {
        // Both sceneries stand in the same place, so exactly one may be enabled for a capture to
        // be comparable.
        for (SceneryRenderer* scenery : {occluding, plain}) scenery->SetEnabled(scenery == shown);
        camera.GetObject().SetPose(pose);
        Image picture = render::Capture();
        return std::pair(std::move(picture), render::LastFrame().triangles);
    };

    const Pose ahead{{0, 2, 0}, math::kNoRotation};
    const auto [seen, triangles] = drawn(occluding, ahead);
    const auto [whole, allTriangles] = drawn(plain, ahead);
    // Two hidden boxes of 12 triangles are saved, and the equal pixels below show that neither was
    // visible.
    EXPECT_EQ(triangles, allTriangles - 2 * 12);
    EXPECT_TRUE(std::ranges::equal(seen.Pixels(), whole.Pixels()));
    // Seen from beside the walls, nothing hides the boxes.
    const Pose beside{{40, 2, 0}, math::Euler(0, -30, 0)};
    // From x = 40 the lines to the boxes cross the walls' depth at about x = 24, 20 and 15, beyond
    // their end at 14.
    EXPECT_EQ(drawn(occluding, beside).second, drawn(plain, beside).second);
}

// The red cube is on the preview layer and above the centre, the green one is on its default layer
// and below. One picture thus tells both a wrong layer and an upside-down target, and the main
// camera must not show the preview's cube.
TEST_F(Drawing, ARenderTextureHoldsItsOwnLayersTheRightWayUp) {
    auto& preview = scene::NewObject("preview", {{0, 0, -5}}).Add<Camera>();
    preview.target = Texture::CreateTarget(32, 32);
    preview.layers = Layer::Preview;
    preview.background = Color::Clear();
    AddCube({0, 2, 0}, {.shading = Shading::Unlit, .color = Color::Red()}).GetObject().layer = Layer::Preview;
    AddCube({0, -2, 0}, {.shading = Shading::Unlit, .color = Color::Green()});

    render::Draw(preview);
    const Image picture = render::Read(*preview.target);
    EXPECT_THAT(picture.At(16, 4), IsNear(kRed));
    // The expected pixel has zero alpha too, so the clear background has to arrive in the target
    // as transparent.
    EXPECT_THAT(picture.At(16, 27), IsNear(Pixel{}));
    EXPECT_THAT(Seen({0, 2, 0}), IsNear(kBlack));
}

TEST_F(Drawing, ARenderTextureKeptAWhileIsDrawnOnlyInTheFrameAfterItIsAskedFor) {
    auto& kept = scene::NewObject("kept").Add<Camera>();
    kept.target = Texture::CreateTarget(8, 8);
    kept.drawsEveryFrame = false;
    // Changes the background before each frame, so the colour read back tells whether the target
    // was drawn again or kept.
    const auto drawn = [&](Color background, bool ask) {
        kept.background = background;
        if (ask) kept.DrawAgain();
        render::Capture();
        return render::Read(*kept.target).At(4, 4);
    };
    // The first frame fills the target without being asked; after that a new background shows up
    // only once DrawAgain is called.
    EXPECT_THAT(drawn(Color::Red(), false), IsNear(kRed));
    EXPECT_THAT(drawn(Color::Green(), false), IsNear(kRed));
    EXPECT_THAT(drawn(Color::Green(), true), IsNear(kGreen));
    EXPECT_THAT(drawn(Color::Red(), false), IsNear(kGreen));
}

TEST_F(Drawing, TheOverlayIsRoundedClippedAndKeptAtWindowPixels) {
    // Scaling the scene down to a quarter must not touch the overlay. The clip edge checked below,
    // between pixels 120 and 121, would be lost at that resolution.
    Quality::Current().renderScale = 0.25f;
    const TexturePtr flag = Texture::Create(Painter(8, 8, Color::Green()).Box(0, 0, 8, 4).Fill(Color::Red()).ToImage());
    render::OnOverlay().Add([&](DrawList& list) {
        list.AddBox({.rect = {0, 0, 60, 60}, .color = Color::Red(), .cornerRadius = 20, .outline = 10});
        list.PushClip({100, 0, 21, 100});
        list.AddQuad({80, 0, 60, 60}, Color::White(), flag.get());
        list.PopClip();
    });

    const Image picture = render::Capture();
    // The corner's arc has its centre at (20, 20), and (2, 2) is about 25 pixels from it, outside
    // the radius of 20. (30, 2) is in the band 10 wide, (30, 30) in the hollow. The flag's first
    // rows are its upper half, hence red at y = 50 and green at y = 10.
    const std::pair<Vec2, Pixel> expected[] = {{{2, 2}, kBlack},  {{30, 2}, kRed},     {{30, 30}, kBlack},
                                               {{120, 50}, kRed}, {{120, 10}, kGreen}, {{121, 10}, kBlack}};
    for (const auto& [point, pixel] : expected)
        EXPECT_THAT(AtScreen(picture, point), IsNear(pixel)) << point.x << " " << point.y;

    // Rows 4 to 7 are the lower half, so the green part turns red.
    flag->Update(Image(8, 4, Color::Red()), 0, 4);
    EXPECT_THAT(AtScreen(render::Capture(), {120, 10}), IsNear(kRed));
    // Only the region that changed goes to the device, where it lands the right way up beside what was there.
    flag->Update(Image(2, 2, Color::Blue()), 4, 0);
    // A texel covers 7.5 pixels here. Columns 4 and 5 of the top two rows span x = 110 to 125 and
    // y = 45 to 60, so (115, 55) is blue while the points beside and below it stay red.
    const Image patched = render::Capture();
    EXPECT_THAT(AtScreen(patched, {115, 55}), IsNear((Pixel{0, 0, 255, 255})));
    EXPECT_THAT(AtScreen(patched, {105, 55}), IsNear(kRed));
    EXPECT_THAT(AtScreen(patched, {115, 10}), IsNear(kRed));
    flag->SetImage(Image(8, 8, Color::Green()));
    EXPECT_THAT(AtScreen(render::Capture(), {115, 55}), IsNear(kGreen));
}

TEST_F(Drawing, AnOutlineLeftHollowPaintsWhatItsWholeBoxWould) {
    // Each box twice: as the band round a hole, and on the right as the one quad that it would otherwise be.
    const DrawList::Box boxes[] = {
        {.rect = {4, 4, 40, 40}, .color = Color::White(), .cornerRadius = 20, .outline = 3},
        {.rect = {4, 50, 70, 24}, .color = Color::White(), .cornerRadius = 12, .outline = 1.5f},
        {.rect = {4, 80, 60, 36}, .color = Color::White(), .cornerRadius = 6, .outline = 4, .softness = 5},
        {.rect = {50, 8, 20, 30}, .color = Color::White(), .outline = 2}};
    render::OnOverlay().Add([&](DrawList& list) {
        for (const DrawList::Box& box : boxes) {
            list.AddBox(box);
            DrawList::Box twin = box;
            twin.rect.x += 80;
            // The quad has to reach past the box by half its softness and one pixel more, 3.5
            // pixels for a softness of 5, or the soft edge would be cut off.
            const Vec2 margin(twin.softness / 2.f + 1.f);
            list.AddBoxPart(
                twin,
                std::array{twin.rect.Min() - margin, Vec2(twin.rect.Min().x - margin.x, twin.rect.Max().y + margin.y),
                           twin.rect.Max() + margin, Vec2(twin.rect.Max().x + margin.x, twin.rect.Min().y - margin.y)});
        }
    });

    const Image picture = render::Capture();
    int painted = 0;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 80; ++x) {
            const Pixel hollow = AtScreen(picture, {x + 0.5f, y + 0.5f});
            // Compares pixel for pixel with the twin 80 pixels to the right, with no tolerance, so
            // a gap or overlap in the band shows up.
            ASSERT_EQ(hollow, AtScreen(picture, {x + 80.5f, y + 0.5f})) << x << " " << y;
            painted += hollow.r > 0;
        }
    }
    // Two blank halves would be equal as well, so a minimum of painted pixels is required.
    EXPECT_GT(painted, 300);
}

TEST_F(Drawing, SmokeOutlivesItsEmissionAndSkidMarksKeepOnlyTheNewest) {
    auto& smoke = scene::NewObject("smoke").Add<ParticleEmitter>();
    smoke.size = {2, 2};
    // Without speed the particles stay at the origin, where the picture is sampled.
    smoke.speed = {0, 0};
    RunFor(0.5);
    smoke.Stop();
    RunFor(0.2);
    EXPECT_GT(Seen({}).r, 100);
    RunFor(1);
    EXPECT_EQ(smoke.ParticleCount(), 0);

    auto& skids = scene::NewObject("skids").Add<SkidStrip>();
    skids.color = Color::White();
    skids.width = 1.f;
    skids.maxSections = 6;
    int mark = SkidStrip::kNoMark;
    // Each mark is given the one before it to join up with, and the first starts a new strip.
    // Eleven marks go into room for six sections, so the oldest give way: x = -3 is gone while x =
    // 4 remains.
    for (float x = -5; x <= 5; ++x) mark = skids.AddMark({x, 0, 0}, math::kUp, 1.f, mark);
    EXPECT_GT(Seen({4, 0, 0}).r, 100);
    EXPECT_THAT(Seen({-3, 0, 0}), IsNear(kBlack));
}

TEST_F(Drawing, AStillPictureIsKeptUntilAnythingInItChanges) {
    camera.keepsStillPicture = true;
    scene::NewObject("sky").Add<Sky>(Lighting{.toSun = {0, 1, 0.01f}});
    AddCube({0, -1, 0}, {.color = Color::Gray()}).GetObject().SetLocalScale({20, 1, 20});
    // Above the picture, shading the ground in the middle of it.
    Object& caster = AddCube({0, 9, 0}, {}).GetObject();
    MeshRenderer& cube = AddCube({3, 1, 0}, {.shading = Shading::Unlit, .color = Color::Red()});
    const TexturePtr picture = Texture::Create(Image(2, 2, Color::Green()));
    const Vec3 pictured(-3, 1, 0);
    AddCube(pictured, {.shading = Shading::Unlit, .texture = picture});
    Color badge = Color::Red();
    render::OnOverlay().Add([&](DrawList& list) { list.AddQuad({0, 0, 10, 10}, badge); });
    const auto at = [&](const Image& shown, Vec3 point) { return AtScreen(shown, camera.WorldToScreen(point)); };
    // Compares the middle with open ground in the same picture, so the result does not hang on the
    // overall brightness. The almost upright sun puts the caster's shadow there.
    const auto shaded = [&](const Image& shown) { return at(shown, {0, 0, 0}).r < at(shown, {0, 0, -4}).r - 25; };

    // The scenery's shadows take a frame or two to settle, drawn in parts.
    for (int frame = 0; frame < 2; ++frame) render::Capture();
    const Image still = render::Capture();
    EXPECT_TRUE(shaded(still));
    EXPECT_TRUE(std::ranges::equal(render::Capture().Pixels(), still.Pixels()));
    // No draws at all means that the kept picture was shown again, not merely an equal one drawn
    // anew.
    EXPECT_EQ(render::LastFrame().draws, 0);

    // Each change shows at once, and then the picture is kept again.
    const Vec3 moved(3, 1, -2);
    // The changes add up, so their order matters: the slot's green must win over the material's
    // blue, the mesh leaves the picture after that, and the camera and screen steps look for the
    // red that the texture step put there.
    const struct {
        const char* change;
        std::function<void()> make;
        std::function<bool(const Image&)> shows;
    } changes[] = {
        {"the cube moves", [&] { cube.GetObject().SetPosition(moved); },
         [&](const Image& shown) { return testing::Value(at(shown, moved), IsNear(kRed)); }},
        {"its material", [&] { cube.materials[0]->color = Color::Blue(); },
         [&](const Image& shown) { return testing::Value(at(shown, moved), IsNear(Pixel{0, 0, 255, 255})); }},
        {"its paint", [&] { cube.SlotValues(0).Set("_Color", Color::Green()); },
         [&](const Image& shown) { return testing::Value(at(shown, moved), IsNear(kGreen)); }},
        {"its mesh",
         [&] {
             for (Vertex& vertex : cube.OwnMesh().vertices) vertex.position.y += 30.f;
             cube.mesh->MarkChanged();
         },
         [&](const Image& shown) { return !testing::Value(at(shown, moved), IsNear(kGreen)); }},
        {"a texture", [&] { picture->SetImage(Image(2, 2, Color::Red())); },
         [&](const Image& shown) { return testing::Value(at(shown, pictured), IsNear(kRed)); }},
        {"the camera", [&] { camera.GetObject().SetPosition({-6, 6, -8}); },
         [&](const Image& shown) { return testing::Value(at(shown, pictured), IsNear(kRed)); }},
        {"the screen's size", [&] { Screen::SetSize(200, 120); },
         [&](const Image& shown) { return testing::Value(at(shown, pictured), IsNear(kRed)); }},
        {"a thing out of sight moves its shadow away", [&] { caster.SetPosition({9, 9, 0}); },
         [&](const Image& shown) { return !shaded(shown); }},
        {"the overlay", [&] { badge = Color::Green(); },
         [&](const Image& shown) { return testing::Value(AtScreen(shown, {5, 5}), IsNear(kGreen)); }},
    };
    // Captures twice for each change: the first picture has to be drawn and show it, the second
    // has to show the same with no draws.
    for (const auto& [change, make, shows] : changes) {
        make();
        EXPECT_TRUE(shows(render::Capture())) << change;
        EXPECT_GT(render::LastFrame().draws, 0) << change;
        EXPECT_TRUE(shows(render::Capture())) << change;
        EXPECT_EQ(render::LastFrame().draws, 0) << change;
    }
}

TEST_F(Drawing, ADebugWindowShowsAndItsButtonCanBePressed) {
    int presses = 0;
    debug::OnGui().Add([&] { debug::Window("Tool", {0, 0, 100, 100}, [&] { presses += debug::Button("Press me"); }); });
    Step(2);
    // Screen y counts from the bottom, so this is 36 pixels below the top edge, within the window.
    const Vec2 button(20, Screen::Height() - 36);
    EXPECT_GT(AtScreen(render::Capture(), button).b, 50);
    input::feed::FingerDown(0, button);
    // The finger stays down for two steps, yet the total has to be one press.
    Step(2);
    input::feed::FingerUp(0);
    Step(2);
    EXPECT_EQ(presses, 1);
}

// The half-transparent fill puts alpha through the round trip as well. Half a file and an empty
// one must give no image.
TEST(Image, SurvivesPngAndRefusesWhatIsNotOne) {
    const Image image = Painter(5, 3).Circle({2, 1}, 2).Fill(Color::Hex(0x336699, 0.5f)).ToImage();
    std::vector<uint8_t> png = image.EncodePng();
    EXPECT_TRUE(std::ranges::equal(Image::DecodePng(png).value().Pixels(), image.Pixels()));
    png.resize(png.size() / 2);
    EXPECT_FALSE(Image::DecodePng(png));
    EXPECT_FALSE(Image::DecodePng({}));
}

}  // namespace
