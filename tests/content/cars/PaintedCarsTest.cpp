/*
 * Checks that paint applied to a car's body stays on the part it was meant for and costs no extra
 * draw. The shell and both bumpers share one paint sheet, which works only while their texture
 * coordinates keep to separate areas; the first case checks that for every car, and the second
 * paints a door through the camera and compares the pictures and draw counts.
 */
#include "content/cars/CarParts.h"
#include "content/cars/CarTable.h"
#include "content/cars/Cars.h"
#include "content/cars/model/CarGeometry.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Render.h"
#include "engine/render/Screen.h"
#include "engine/render/paint/DecalPainter.h"
#include "engine/render/paint/PaintSheet.h"
#include "engine/render/paint/PaintableTexture.h"
#include "support/EngineTest.h"

namespace {

using PaintedCars = EngineTest;

// Paint on one part must never show on another, so each part's painted slot keeps to its own area of the sheet.
TEST_F(PaintedCars, EachPaintedPartKeepsToItsOwnAreaOfTheSheet) {
    for (int index = 0; index < cars::Count(); ++index) {
        const CarGeometry& geometry = cars::Geometry(index);
        // Both levels of detail are checked, since the same sheet is worn near and far.
        for (const CarMeshes* meshes : {&geometry.near, &geometry.far}) {
            for (const auto& [mesh, area] : {std::pair{meshes->shell, CarGeometry::kShellPaint},
                                             {meshes->bumpers[0], CarGeometry::kFrontBumperPaint},
                                             {meshes->bumpers[1], CarGeometry::kRearBumperPaint}}) {
                // Checking vertices is enough: an area is a rectangle, so a triangle with its
                // corners inside lies wholly inside.
                for (const uint32_t vertex : mesh->slots[CarParts::kPaintSlot]) {
                    const Vec2 uv = mesh->vertices[vertex].uv;
                    // The margin of 1e-4 absorbs rounding at the edges, and the assertion stops at
                    // the first stray vertex.
                    ASSERT_TRUE(uv.x >= area.Left() - 1e-4f && uv.x <= area.Right() + 1e-4f &&
                                uv.y >= area.Bottom() - 1e-4f && uv.y <= area.Top() + 1e-4f)
                        << "car " << index << " at " << uv.x << ", " << uv.y;
                }
            }
        }
    }
}

TEST_F(PaintedCars, PaintOnTheBodyShowsWithoutAnotherDraw) {
    Screen::SetSize(640, 480);
    Object& car = scene::Instantiate(cars::GarageForm(0));
    Camera& camera = scene::NewObject("camera").Add<Camera>();
    const Vec3 door{-0.9f, 0.6f, 0.2f};
    const Vec3 eye = door + Vec3(-3.f, 0.5f, 0.8f);
    camera.GetObject().SetPose({eye, math::LookRotation(door - eye)});
    Step();
    const Image before = render::Capture();
    // Taken before any paint, as the baseline for the draw count after it.
    const int draws = render::LastFrame().draws;

    auto& painter = scene::NewObject("painter").Add<DecalPainter>();
    painter.camera = camera;
    painter.SetupNewDecal(Texture::Create(Image(8, 8, Color::Hex(0x20D020))));
    ASSERT_TRUE(painter.PaintAt(Vec2(camera.WorldToScreen(door))));
    const auto* shell = car.Find("Body/Shell")->Get<PaintableTexture>();
    EXPECT_FALSE(shell->IsEmpty());
    // The bumpers must point at the shell's own sheet; separate sheets would mean separate
    // textures for parts that are drawn together.
    for (const char* part : {"Body/Shell", "Body/FrontBumper", "Body/RearBumper"}) {
        EXPECT_EQ(car.Find(part)->Get<MeshRenderer>()->materials[CarParts::kPaintSlot]->decalMap,
                  shell->sheet->GetTexture())
            << part;
    }
    Step();
    const Image after = render::Capture();
    EXPECT_EQ(render::LastFrame().draws, draws);
    // Green on the white factory paint.
    int painted = 0;
    // The sticker's red is only 0x20, so on white paint a painted pixel loses far more than the 60
    // asked for, while slight changes in shading do not count.
    for (size_t i = 0; i < after.Pixels().size(); ++i) painted += after.Pixels()[i].r + 60 < before.Pixels()[i].r;
    EXPECT_GT(painted, 200) << "the paint shows";
    after.SavePng("/tmp/paint-after.png");
}

}  // namespace
