/*
 * Follows a car part's paint from stamp to file and back, and checks the colour, decal axis and
 * decal camera controls around it. The fixture builds parts under one car whose number and flags
 * make up the key of the saved picture; a part has no key until its setup delay has run, so most
 * tests let that time pass before they stamp, save or undo. Files are written and read here
 * directly, which lets a test compare the saved picture with the one on the part.
 */
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/paint/DecalPainter.h"
#include "engine/render/paint/PaintableTexture.h"
#include "game/common/EventHandler.h"
#include "game/garage/decals/painting/CarTextureApplier.h"
#include "game/garage/decals/painting/Decal.h"
#include "game/garage/decals/painting/DecalsHandler.h"
#include "game/garage/tuning/ApplyCamber.h"
#include "game/online/LobbyManager.h"
#include "game/playerdata/DataHandler.h"
#include "net/rooms/View.h"
#include "support/EngineTest.h"
#include "support/LogWatcher.h"

namespace {

constexpr Pixel kRed{255, 0, 0, 255};

/// A bumper of car 4, the car in use, with its camber tool on the car.
class CarTexture : public EngineTest {
protected:
    // The members declared below are built before this body runs, so the store already exists. The
    // 4 becomes the first character of every key expected in these tests.
    CarTexture() { store.inGameData->CurrentCar = 4; }

    CarTextureApplier& AddPart(const std::function<void(CarTextureApplier&)>& setUp = {}, bool paintable = true) {
        const BuildScope scope;
        Object& part = car.AddChild("Bumper");
        // All parts start with the one material in `paint`, so comparing a part's first material
        // with it tells whether the part has switched to one of its own.
        part.Add<MeshRenderer>(MeshBuilder().Box({}, Vec3(1.f)).Build(), std::vector{paint});
        if (paintable) part.Add<PaintableTexture>();
        auto& applier = part.Add<CarTextureApplier>();
        applier.bumper = applier.front = true;
        applier.AllCarColors = {Color::Red(), Color::Blue()};
        // Runs after the defaults above, so a test can add flags to them or overrule them. An
        // empty function is skipped, as calling it would throw.
        if (setUp) setUp(applier);
        return applier;
    }

    static PaintableTexture& Paint(const CarTextureApplier& applier) { return *applier.Get<PaintableTexture>(); }

    static bool Dab(CarTextureApplier& applier, float x) {
        // The position is a fraction of the sheet: x moves the stamp sideways, while y stays at
        // half the height. Two dabs with different x can therefore be told apart by column.
        return Paint(applier).Stamp(Image(1, 1, Color::Red()), {x, 0.5f}, 0.f, {8.f, 8.f});
    }

    static bool HasPaint(const Image& image) {
        return std::ranges::any_of(image.Pixels(), [](const Pixel& pixel) { return pixel.a > 0; });
    }

    static void AddPaintedFile(std::string_view key) {
        Image picture(PaintableTexture::kOwnSheetSize.x, PaintableTexture::kOwnSheetSize.y);
        // One pixel is enough, since HasPaint looks for any pixel that is not fully transparent.
        picture.At(10, 10) = kRed;
        const std::vector<uint8_t> png = picture.EncodePng();
        files::WriteAtomically(PaintableTexture::FileOf(key), {reinterpret_cast<const char*>(png.data()), png.size()});
    }

    /// What is saved under the key, painted or clear; none without a file.
    static std::optional<bool> SavedPaint(std::string_view key) {
        const auto bytes = files::ReadIfPresent(PaintableTexture::FileOf(key));
        if (!bytes) return std::nullopt;
        const auto image = Image::DecodePng({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()});
        // A file that does not decode also gives false, like a clear picture, so false proves that
        // a file exists but not that it is readable.
        return image && HasPaint(*image);
    }

    DataHandler& store = scene::NewManager<DataHandler>();
    MaterialPtr paint = Material::Create({});
    // The car has to be declared before the camber tool, because members are built in this order
    // and the tool is added to the car.
    Object& car = scene::NewObject("Car");
    ApplyCamber& camber = car.Add<ApplyCamber>();
};

TEST_F(CarTexture, TheKeyNamesTheCarInUseAndThePartsInTheirOrderAndItsPaintLoadsOnceSetUp) {
    const struct {
        std::function<void(CarTextureApplier&)> flags;
        const char* key;
    } cases[] = {
        {{}, "4BumperFront"},
        {[](CarTextureApplier& part) { part.Fender = part.spoiler = part.rails = part.basemesh = part.rear = true; },
         "4FenderBumperSpoilerRailsBaseMeshFrontRear"},
    };
    for (const auto& each : cases) {
        CarTextureApplier& applier = AddPart(each.flags);
        // The key is empty right after the part is built and is filled in once the delay has
        // passed; the extra 0.05 s carries the run over that moment.
        EXPECT_EQ(applier.SavedTextureKey(), "");
        RunFor(CarTextureApplier::kSetupDelay + 0.05);
        EXPECT_EQ(applier.SavedTextureKey(), each.key);
        EXPECT_EQ(applier.Get<MeshRenderer>()->FindSlotValues(0)->FindFloat(CarTextureApplier::kCutoff), 0.f);
    }

    // What was saved under the key shows on the next one.
    AddPaintedFile("4BumperFront");
    CarTextureApplier& next = AddPart();
    RunFor(CarTextureApplier::kSetupDelay + 0.05);
    EXPECT_TRUE(HasPaint(Paint(next).Picture()));
    // The part took a material of its own to show the saved picture, leaving the shared one to the
    // other parts.
    EXPECT_NE(next.Get<MeshRenderer>()->materials[0], paint);
}

TEST_F(CarTexture, AnAppliedDecalSavesAtOnceAndTheSavedPaintComesBackLater) {
    CarTextureApplier& applier = AddPart();
    RunFor(CarTextureApplier::kSetupDelay + 0.05);
    ASSERT_TRUE(Dab(applier, 0.3f));
    EventHandler::OnDecalApplied.Raise();
    EXPECT_EQ(SavedPaint("4BumperFront"), true);

    // A stamp after the save is gone once the saved paint is loaded again.
    ASSERT_TRUE(Dab(applier, 0.7f));
    const Image twice = Paint(applier).Picture();
    // No time has run since the decal was applied, so this stops 0.1 s short of the reload and the
    // next run ends 0.1 s after it.
    RunFor(CarTextureApplier::kReloadDelay - 0.1);
    EXPECT_TRUE(std::ranges::equal(Paint(applier).Picture().Pixels(), twice.Pixels()));
    RunFor(0.2);
    EXPECT_FALSE(std::ranges::equal(Paint(applier).Picture().Pixels(), twice.Pixels()));
    EXPECT_TRUE(HasPaint(Paint(applier).Picture()));
}

TEST_F(CarTexture, UndoTakesBackAStepAndSavesOnlyWhileTheCamberToolMaySave) {
    CarTextureApplier& applier = AddPart();
    RunFor(CarTextureApplier::kSetupDelay + 0.05);
    ASSERT_TRUE(Dab(applier, 0.3f));
    // Writes the first dab alone to the file, so a later load brings back that dab without the
    // second.
    applier.SaveDecal();
    ASSERT_TRUE(Dab(applier, 0.7f));

    // The tool may not save: the stamp stays undone by nothing, and the saved paint is loaded over it.
    camber.CanSave = false;
    EventHandler::OnUndo.Raise();
    EXPECT_TRUE(Paint(applier).CanUndo());
    // Dab's fractions become pixels here: on a side of 512, 0.7 gives column 358, 0.3 gives column
    // 153 and 0.5 gives row 256.
    EXPECT_EQ(Paint(applier).Picture().At(358, 256), Pixel{}) << "the unsaved stamp";
    EXPECT_EQ(Paint(applier).Picture().At(153, 256), kRed);

    camber.CanSave = true;
    // One undo for each dab. Loading the saved paint did not use up the steps, so both can still
    // be taken back, and the file ends up clear rather than deleted.
    EventHandler::OnUndo.Raise();
    EventHandler::OnUndo.Raise();
    EXPECT_TRUE(Paint(applier).IsEmpty());
    EXPECT_EQ(SavedPaint("4BumperFront"), false);
    EXPECT_EQ(applier.Get<MeshRenderer>()->materials[0], paint) << "today's material again";

    ASSERT_TRUE(Dab(applier, 0.3f));
    // Unlike an undo, this also empties the list of steps, so the removed stamp cannot be brought
    // back from it.
    applier.OnRemoveAllDecals();
    EXPECT_TRUE(Paint(applier).IsEmpty());
    EXPECT_FALSE(Paint(applier).CanUndo());
    EXPECT_EQ(SavedPaint("4BumperFront"), false);
}

TEST_F(CarTexture, ColoursComeFromTheListOrAsGivenAndABadIndexOrSlotChangesNothing) {
    CarTextureApplier& applier = AddPart();
    // Reads the slot that MaterialIndex names at the time of the call, so after the index moves to
    // 1 further down it looks at that slot and no longer at slot 0.
    const auto shown = [&] {
        const ShaderValues* values = applier.Get<MeshRenderer>()->FindSlotValues(applier.MaterialIndex);
        return values ? values->FindColor(CarTextureApplier::kMainColor) : std::nullopt;
    };
    applier.OnCarColorBought(1);
    EXPECT_EQ(shown(), Color::Blue());
    // The list holds two colours, at 0 and 1, so these are the nearest indices outside it on
    // either side. Each one logs a message and leaves the blue in place.
    for (const int outside : {-1, 2}) applier.OnCarColorBought(outside);
    EXPECT_EQ(shown(), Color::Blue());
    EXPECT_EQ(LogWatcher::Count("No car colour"), 2);
    applier.OnCarColorBoughtNEW(Color::Green());
    EXPECT_EQ(shown(), Color::Green());

    EXPECT_TRUE(applier.SafeHasMaterialIndex(0));
    for (const int slot : {-1, 1}) EXPECT_FALSE(applier.SafeHasMaterialIndex(slot)) << slot;
    // Slot 1 now exists in the list but is empty, which has to count the same as a slot beyond the
    // end.
    applier.Get<MeshRenderer>()->materials.push_back(nullptr);
    EXPECT_FALSE(applier.SafeHasMaterialIndex(1)) << "a slot without a material";
    applier.MaterialIndex = 1;
    applier.OnCarColorBoughtNEW(Color::Red());
    EXPECT_EQ(shown(), std::nullopt);
    EXPECT_EQ(LogWatcher::Count("has no material in slot 1"), 1);
}

TEST_F(CarTexture, AStoreModelAModelOfAnotherCarAndAPartWithoutPaintableTextureKeepNoPaint) {
    // Paint is waiting under the very key these parts would have, so a part that wrongly took part
    // would load it and change its material.
    AddPaintedFile("4BumperFront");
    CarTextureApplier* parts[] = {
        &AddPart([](CarTextureApplier& part) { part.isStoreCar = true; }),
        &AddPart([](CarTextureApplier& part) { part.LoadTheDecal = false; }),
        &AddPart([](CarTextureApplier& part) { part.carIndex = 5; }),
        &AddPart({}, false),
    };
    RunFor(CarTextureApplier::kSetupDelay + 0.05);
    // The last part has no PaintableTexture, so the loop checks the material instead of calling
    // Paint, which would dereference nothing.
    for (CarTextureApplier* part : parts) {
        EXPECT_FALSE(part->IsSubscribed());
        EXPECT_EQ(part->SavedTextureKey(), "");
        EXPECT_EQ(part->Get<MeshRenderer>()->materials[0], paint);
    }
    // The message belongs to the part without a texture; the other three stay out silently.
    EXPECT_EQ(LogWatcher::Count("decal features will be disabled"), 1);
}

TEST_F(CarTexture, AnotherPlayersCopyInARoomKeepsNoneOfThisPlayersPaint) {
    AddPaintedFile("4BumperFront");
    // The view sits on the car, not on the part, so the part has to find it further up.
    car.Add<rooms::View>(rooms::ViewId{5});
    LobbyManager::isMultiplayer = true;
    CarTextureApplier& copy = AddPart();
    RunFor(CarTextureApplier::kSetupDelay + 0.05);
    // The flag is static and belongs to no object of this test, so it is put back by hand.
    LobbyManager::isMultiplayer = false;
    EXPECT_FALSE(copy.IsSubscribed());
    EXPECT_TRUE(Paint(copy).IsEmpty());
}

using DecalAxes = EngineTest;

TEST_F(DecalAxes, AnAxisSwitchSetsItsThreeValuesAndShowsTheRenderer) {
    auto& renderer =
        scene::NewObject("decal").Add<MeshRenderer>(MeshBuilder().Box({}, Vec3(1)).Build(), Material::Create({}));
    renderer.SetEnabled(false);
    auto& decal = renderer.GetObject().Add<Decal>();
    decal.renderer = renderer;
    // The arguments are x, y and z in that order, and each becomes 1 or 0 in the shader values.
    decal.ProjectDecal(true, false, true);
    EXPECT_TRUE(renderer.IsEnabled());
    EXPECT_EQ(renderer.values.FindFloat(Decal::kXValue), 1.f);
    EXPECT_EQ(renderer.values.FindFloat(Decal::kYValue), 0.f);
    EXPECT_EQ(renderer.values.FindFloat(Decal::kZValue), 1.f);
    decal.yProjection = true;
    // Without arguments the decal's own fields are used, so a changed field shows after this call.
    decal.ProjectDecal();
    EXPECT_EQ(renderer.values.FindFloat(Decal::kYValue), 1.f);
}

using DecalsHandlers = EngineTest;

TEST_F(DecalsHandlers, HandTheirPainterAPictureAnAngleAScaleAndTheCameraThatShows) {
    Object& page = scene::NewObject("page");
    auto& painter = page.Add<DecalPainter>();
    auto& handler = page.Add<DecalsHandler>();
    handler.paintDecalScript = painter;
    handler.mainCam = scene::NewObject("main").Add<Camera>();
    handler.decalCam = scene::NewObject("decal").Add<Camera>();
    handler.allDecals = {Texture::Create(Image(2, 2, Color::Red())), Texture::Create(Image(2, 2, Color::Blue()))};

    handler.TryToSelectDecal(1);
    EXPECT_EQ(painter.Picture(), handler.allDecals[1]);
    // Just below and just above the two pictures; the painter keeps the one it had.
    for (const int outside : {-1, 2}) handler.SelectTheDecal(outside);
    EXPECT_EQ(painter.Picture(), handler.allDecals[1]);
    EXPECT_EQ(LogWatcher::Count("No decal picture at index"), 2);

    handler.ONRotationValuesChanged(30.f);
    handler.OnScaleValueChanged(1.5f);
    EXPECT_EQ(painter.angle, 30.f);
    EXPECT_EQ(painter.scale, Vec3(1.5f));

    handler.ActiveDecalCam();
    EXPECT_TRUE(handler.decalCam->IsEnabled());
    EXPECT_FALSE(handler.mainCam->IsEnabled());
    // The painter must follow the switch, or it would go on working from the camera that has just
    // been turned off.
    EXPECT_EQ(painter.camera.Get(), handler.decalCam.Get());
    handler.ActiveMainCam();
    EXPECT_TRUE(handler.mainCam->IsEnabled());
    EXPECT_FALSE(handler.decalCam->IsEnabled());
    EXPECT_EQ(painter.camera.Get(), handler.mainCam.Get());
}

}  // namespace
