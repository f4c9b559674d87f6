#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/paint/DecalPainter.h"
#include "engine/render/paint/PaintableTexture.h"
#include "engine/scene/Scene.h"
#include "game/common/EventHandler.h"
#include "game/garage/decals/painting/DecalsHandler.h"
#include "game/garage/showroom/CarSelectionManager.h"
#include "support/GameDriver.h"

namespace {

const Object& StandCar() {
    return *scene::Find<CarSelectionManager>()->currentInstance;
}

const PaintableTexture& Shell(const Object& car) {
    return *car.Find("Body/Shell")->Get<PaintableTexture>();
}

bool ShellShowsPaint(const Object& car) {
    const MeshRenderer& shell = *car.Find("Body/Shell")->Get<MeshRenderer>();
    return !Shell(car).IsEmpty() && shell.materials[0]->decalMap != nullptr;
}

}  // namespace

// Nothing in the garage hands the painter a picture or asks for an undo: the test does both, as a button would.
TEST(MeshPaint, PaintSavedWithAStickerAndUndoneStaysOnThatCarAfterARestart) {
    GameDriver game;
    game.StartInGarage({.coins = 5000, .car = 6});
    game.Tap("garage.customize").Tap("Visual").Tap("Decals").Tap("Stickers");
    game.RunFor(2.5);
    EXPECT_FALSE(ShellShowsPaint(StandCar())) << "a car without paint keeps today's material";

    DecalsHandler& handler = *scene::Find<DecalsHandler>();
    handler.TryToSelectDecal(3);
    handler.OnScaleValueChanged(2.f);
    DecalPainter& painter = *handler.paintDecalScript;
    // Down from the middle of the picture to the first paint below the windows.
    const auto paintBelow = [&](float x) {
        for (float y = Screen::Size().y / 2.f; y > 0.f; y -= 20.f) {
            if (painter.PaintAt({Screen::Size().x / 2.f + x, y})) return true;
        }
        return false;
    };
    ASSERT_TRUE(paintBelow(0.f));
    ASSERT_TRUE(paintBelow(150.f));
    EXPECT_TRUE(ShellShowsPaint(StandCar()));

    // Applying a sticker saves the paint with it; an undo takes the second stamp back and saves again.
    game.Tap("Image (0)").Tap("Apply Decal");
    EXPECT_TRUE(files::Exists(PaintableTexture::FileOf("6BaseMesh")));
    const Image both = Shell(StandCar()).Picture();
    EventHandler::OnUndo.Raise();
    const Image once = Shell(StandCar()).Picture();
    EXPECT_FALSE(std::ranges::equal(once.Pixels(), both.Pixels()));
    EXPECT_TRUE(ShellShowsPaint(StandCar()));

    game.Restart();
    game.AwaitQuietGarage();
    game.RunFor(0.5);
    ASSERT_TRUE(ShellShowsPaint(StandCar()));
    EXPECT_TRUE(std::ranges::equal(Shell(StandCar()).Picture().Pixels(), once.Pixels()));

    // The paint is this car's: another car in use shows none.
    game.StartInGarage({.car = 0});
    game.RunFor(0.5);
    EXPECT_FALSE(ShellShowsPaint(StandCar()));
}
