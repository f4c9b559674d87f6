#include "engine/math/Rotation.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/MergedParts.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Render.h"
#include "engine/render/Screen.h"
#include "engine/render/paint/DecalPainter.h"
#include "engine/render/paint/PaintSheet.h"
#include "engine/render/paint/PaintableTexture.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"
#include "support/LogWatcher.h"

namespace {

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kClear{};

/// Two square panels side by side, facing -z, drawn with one material and painted on one sheet of 64 x 32 texels:
/// the left half of the sheet is the left panel's, the right half the right one's.
class Painting : public EngineTest {
protected:
    Painting() {
        Screen::SetSize(160, 120);
        camera.background = Color::Black();
        painter.camera = camera;
        painter.SetupNewDecal(Texture::Create(Image(4, 4, Color::Red())));
        painter.width = 4.f;
    }

    /// Painted on `onSheet` in `area`, once its object is active.
    static PaintableTexture& AddPaintable(Object& object, std::shared_ptr<PaintSheet> onSheet, Rect area) {
        const bool active = object.IsActiveSelf();
        object.SetActive(false);
        auto& paintable = object.Add<PaintableTexture>();
        paintable.sheet = std::move(onSheet);
        paintable.area = area;
        object.SetActive(active);
        return paintable;
    }

    /// A 2 m square at x facing the camera, its texture coordinates across `area` of the sheet.
    PaintableTexture& AddPanel(float x, Rect area) {
        MeshBuilder builder;
        builder.Quad({-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0});
        MeshPtr mesh = builder.Build();
        const Vec2 uvs[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (size_t i = 0; i < mesh->vertices.size(); ++i) mesh->vertices[i].uv = area.PointAt(uvs[i % 4]);
        Object& panel = body.AddChild("panel", {{x, 1, 0}});
        panel.Add<MeshRenderer>(mesh, std::vector{paint});
        return AddPaintable(panel, sheet, area);
    }

    static int Painted(const Image& image) {
        return static_cast<int>(std::ranges::count_if(image.Pixels(), [](const Pixel& pixel) { return pixel.a > 0; }));
    }

    MaterialPtr paint = Material::Create({.shading = Shading::Unlit, .color = Color::White()});
    std::shared_ptr<PaintSheet> sheet = std::make_shared<PaintSheet>(Vec2i(64, 32));
    Object& body = scene::NewObject("body");
    PaintableTexture& left = AddPanel(-1.f, {0.f, 0.f, 0.5f, 1.f});
    PaintableTexture& right = AddPanel(1.f, {0.5f, 0.f, 0.5f, 1.f});
    Camera& camera = scene::NewObject("camera", {{0, 1, -6}}).Add<Camera>();
    DecalPainter& painter = scene::NewObject("painter").Add<DecalPainter>();
};

TEST_F(Painting, AStampLandsAtTheTexturePointTurnedAndSizedAndStaysInItsPartsArea) {
    // 8 x 4 texels, turned a quarter: 4 across and 8 down, round texel (10, 16) of the left half.
    const Image bar(2, 1, Color::Red());
    ASSERT_TRUE(left.Stamp(bar, {10.f / 64.f, 0.5f}, 90.f, {8.f, 4.f}));
    const Image picture = left.Picture();
    EXPECT_EQ(Painted(picture), 32);
    EXPECT_EQ(picture.At(9, 13), kRed);
    EXPECT_EQ(picture.At(9, 19), kRed);
    EXPECT_EQ(picture.At(13, 16), kClear) << "beside it, once turned";

    // At the seam, only the part that was stamped takes the paint, up to its edge.
    ASSERT_TRUE(left.Stamp(Image(1, 1, Color::Red()), {0.5f, 0.5f}, 0.f, {6.f, 6.f}));
    EXPECT_EQ(Painted(right.Picture()), 0);
    EXPECT_EQ(left.Picture().At(31, 16), kRed);
    EXPECT_FALSE(left.Stamp(bar, {0.9f, 0.5f}, 0.f, {4.f, 4.f})) << "wholly in the other part's area";
}

TEST_F(Painting, PaintedPartsShareOneDrawAndKeepTheirMaterialWithoutPaint) {
    body.Add<MergedRenderers>(std::vector<Ref<Object>>{&body});
    Step();
    render::Capture();
    const int unpainted = render::LastFrame().draws;
    const MeshRenderer& leftPanel = *left.Get<MeshRenderer>();
    const MeshRenderer& rightPanel = *right.Get<MeshRenderer>();

    ASSERT_TRUE(painter.PaintAt(Vec2(camera.WorldToScreen({-1.f, 1.f, 0.f}))));
    ASSERT_NE(leftPanel.materials[0], paint);
    EXPECT_EQ(leftPanel.materials[0], rightPanel.materials[0]) << "one painted copy for both";
    EXPECT_EQ(leftPanel.materials[0]->decalMap, sheet->GetTexture());
    Step();
    const Image shown = render::Capture();
    EXPECT_EQ(render::LastFrame().draws, unpainted);
    const Vec3 onPaint = camera.WorldToScreen({-1.f, 1.f, 0.f});
    const Pixel seen = shown.At(static_cast<int>(onPaint.x), shown.Height() - 1 - static_cast<int>(onPaint.y));
    EXPECT_GT(seen.r, 200);
    EXPECT_LT(seen.g, 60) << "the paint over the white panel";

    left.Undo();
    EXPECT_TRUE(left.IsEmpty());
    EXPECT_EQ(leftPanel.materials[0], paint) << "today's material again";
    EXPECT_EQ(rightPanel.materials[0], paint);
}

TEST_F(Painting, ThePainterPaintsTheNearestMeshOnlyWhereItsSlotShows) {
    ASSERT_TRUE(painter.PaintAt(Vec2(camera.WorldToScreen({1.5f, 1.5f, 0.f}))));
    EXPECT_EQ(Painted(left.Picture()), 0);
    EXPECT_EQ(Painted(right.Picture()), 16) << "4 x 4 texels";

    // A hit on a slot that the part does not paint paints nothing.
    right.slot = 1;
    EXPECT_FALSE(painter.PaintAt(Vec2(camera.WorldToScreen({1.5f, 1.5f, 0.f}))));
    EXPECT_FALSE(painter.PaintAt({1.f, 1.f})) << "past everything";
    painter.SetupNewDecal(nullptr);
    EXPECT_FALSE(painter.PaintAt(Vec2(camera.WorldToScreen({-1.f, 1.f, 0.f}))));
}

TEST_F(Painting, UndoTakesBackStampsInTurnUpToItsSteps) {
    left.undoSteps = 2;
    const Image dot(1, 1, Color::Red());
    for (float x : {0.1f, 0.2f, 0.3f}) ASSERT_TRUE(left.Stamp(dot, {x, 0.5f}, 0.f, {2.f, 2.f}));
    EXPECT_EQ(Painted(left.Picture()), 12);
    left.Undo();
    EXPECT_EQ(Painted(left.Picture()), 8);
    left.Undo();
    EXPECT_EQ(Painted(left.Picture()), 4) << "the first stamp is past the steps kept";
    EXPECT_FALSE(left.CanUndo());
    left.Undo();
    EXPECT_EQ(Painted(left.Picture()), 4);
    left.Clear();
    EXPECT_TRUE(left.IsEmpty());
}

TEST_F(Painting, OnlyTheStampedTexelsAreSentAndNothingWhileItStaysTheSame) {
    ASSERT_TRUE(left.Stamp(Image(1, 1, Color::Red()), {0.25f, 0.5f}, 0.f, {4.f, 4.f}));
    const TexturePtr& texture = sheet->GetTexture();
    const uint32_t since = texture->Version();
    for (int frame = 0; frame < 3; ++frame) {
        Step();
        render::Capture();
    }
    EXPECT_EQ(texture->Version(), since);
    ASSERT_TRUE(right.Stamp(Image(1, 1, Color::Red()), {0.75f, 0.5f}, 0.f, {4.f, 4.f}));
    const std::optional<Texture::Region> sent = texture->ChangedSince(since);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->width, 4);
    EXPECT_EQ(sent->height, 4);

    // Loading again what is shown, as each applied decal does, sends nothing; a picture that differs is sent.
    ASSERT_TRUE(right.Save("Shown"));
    const uint32_t saved = texture->Version();
    ASSERT_TRUE(right.Load("Shown"));
    EXPECT_EQ(texture->Version(), saved);
    right.Clear();
    const uint32_t cleared = texture->Version();
    ASSERT_TRUE(right.Load("Shown"));
    EXPECT_NE(texture->Version(), cleared);
    EXPECT_EQ(Painted(right.Picture()), 16);
}

TEST_F(Painting, APictureSavedUnderAKeyComesBackAfterARestartAndABadOneChangesNothing) {
    ASSERT_TRUE(left.Stamp(Image(1, 1, Color::Red()), {0.25f, 0.5f}, 0.f, {4.f, 4.f}));
    ASSERT_TRUE(left.Save("4BaseMesh"));
    const Image saved = left.Picture();
    EXPECT_FALSE(left.Save("../4BaseMesh"));
    EXPECT_FALSE(files::Exists(DataFolder() / "4BaseMesh.png"));

    Restart();
    auto& panel = AddPaintable(scene::NewObject("panel"), std::make_shared<PaintSheet>(Vec2i(64, 32)), {0, 0, 0.5f, 1});
    // A part that has carried no paint in this run leaves what was saved.
    ASSERT_TRUE(panel.Save("4BaseMesh"));
    ASSERT_TRUE(panel.Load("4BaseMesh"));
    EXPECT_EQ(panel.Picture().Pixels().size(), saved.Pixels().size());
    EXPECT_TRUE(std::ranges::equal(panel.Picture().Pixels(), saved.Pixels()));

    // A missing file, one of another size, one that is no picture and a bad key: the paint stays, with one warning
    // for each key however often it is asked.
    files::WriteAtomically(PaintableTexture::FileOf("Broken"), "not a picture");
    files::WriteAtomically(PaintableTexture::FileOf("Small"), [] {
        const std::vector<uint8_t> png = Image(2, 2, Color::Red()).EncodePng();
        return std::string(png.begin(), png.end());
    }());
    for (const char* key : {"Missing", "Broken", "Small", "a/b", "Missing", "Broken"}) {
        EXPECT_FALSE(panel.Load(key)) << key;
        EXPECT_TRUE(std::ranges::equal(panel.Picture().Pixels(), saved.Pixels())) << key;
    }
    EXPECT_EQ(LogWatcher::Count("\"Missing\""), 1);
    EXPECT_EQ(LogWatcher::Count("\"Broken\""), 1);
    EXPECT_EQ(LogWatcher::Count("\"Small\""), 1);
}

}  // namespace
