#include <gmock/gmock.h>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/garage/paint/CarColorApplier.h"
#include "game/garage/showroom/CarSelectionManager.h"
#include "game/playerdata/SavedData.h"
#include "support/GameDriver.h"

namespace {

/// The paint that the shell of this car shows, as six hexadecimal digits.
std::string ShownPaint(const Object& car) {
    const auto* shell = car.Find("Body/Shell")->Get<MeshRenderer>();
    const ShaderValues* values = shell->FindSlotValues(0);
    const std::optional<Color> paint = values ? values->FindColor(CarColorApplier::kPaintValue) : std::nullopt;
    return paint ? paint->ToHex() : "";
}

const Object& StandCar() {
    return *scene::Find<CarSelectionManager>()->currentInstance;
}

std::string SavedPaint() {
    return SavedData::PlayerData().carColors.at(SavedData::Record().CurrentCar);
}

}  // namespace

TEST(Paint, AColourPickedOnTheWheelIsOnTheRoadAndStaysAfterARestart) {
    GameDriver game;
    game.StartInGarage({.car = 6});
    const std::string factory = SavedPaint();
    game.Tap("garage.customize").Tap("Visual").Tap("Paint");
    game.Drag("Colour Wheel", {0.5f, 0.5f}, {0.5f, 0.95f}, 4);
    const std::string previewed = ShownPaint(StandCar());
    EXPECT_NE(previewed, factory);
    EXPECT_EQ(SavedPaint(), factory) << "a preview changes nothing of the record";

    game.Tap("customize.paint_bars").Drag("Value", {0.9f, 0.5f}, {0.6f, 0.5f}, 4);
    const std::string darker = ShownPaint(StandCar());
    EXPECT_NE(darker, previewed);
    game.Tap("Apply");
    EXPECT_EQ(SavedPaint(), darker);
    EXPECT_TRUE(game.Sees("Applied"));

    game.Tap("Back").Tap("Back").Tap("Back");
    game.Drive();
    game.RunFor(1);
    EXPECT_EQ(ShownPaint(*scene::FindWithTag("Player")), darker);
    game.EndDrive();

    game.StartInGarage();
    EXPECT_EQ(SavedPaint(), darker);
    EXPECT_EQ(ShownPaint(StandCar()), darker);
}

TEST(Paint, ResetPutsTheSavedColourBackAndFactoryTheCarsOwn) {
    GameDriver game;
    game.StartInGarage({.car = 6});
    const std::string factory = SavedPaint();
    game.Tap("garage.customize").Tap("Visual").Tap("Paint");
    game.Drag("Colour Wheel", {0.5f, 0.5f}, {0.05f, 0.5f}, 4).Tap("Apply");
    const std::string applied = SavedPaint();
    ASSERT_NE(applied, factory);

    game.Drag("Colour Wheel", {0.5f, 0.5f}, {0.5f, 0.05f}, 4);
    EXPECT_NE(ShownPaint(StandCar()), applied);
    game.Tap("Reset");
    EXPECT_EQ(ShownPaint(StandCar()), applied);

    game.Drag("Colour Wheel", {0.5f, 0.5f}, {0.5f, 0.05f}, 4).Tap("Back");
    EXPECT_EQ(ShownPaint(StandCar()), applied) << "leaving the editor undoes the preview";

    game.Tap("Paint").Tap("Factory");
    EXPECT_EQ(SavedPaint(), factory);
    EXPECT_EQ(ShownPaint(StandCar()), factory);
    EXPECT_TRUE(game.Sees("Apply"));
}
