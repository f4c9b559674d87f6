/*
 * Plays the sticker shop through the game's own buttons and finger drags, then judges it by the
 * saved record and the fitted mesh, not by the picture. Both tests open the Stickers page with car
 * 6 and a chosen purse. SavedStickers reads what is stored for the current car, and
 * StickerTriangles counts what actually sits on a car's body. One test pays and restarts, the
 * other cannot pay and leaves.
 */
#include <gmock/gmock.h>

#include "engine/input/InputFeed.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "game/garage/decals/DecalSelectManager.h"
#include "game/garage/showroom/CarSelectionManager.h"
#include "game/playerdata/SavedData.h"
#include "support/GameDriver.h"

namespace {

std::vector<DecalClass> SavedStickers() {
    // The list is looked up by the car selected in the record, so it follows a change of car.
    return SavedData::PlayerData().carDecals.GetValue(SavedData::Record().CurrentCar);
}

/// Triangles of stickers on a car, fitted now: a headless game draws nothing, which is when they are fitted.
size_t StickerTriangles(const Object& car) {
    DecalSurface& surface = *car.Find("Body")->Get<DecalSurface>();
    surface.Refit();
    return surface.FittedMesh().TriangleCount();
}

const Object& StandCar() {
    return *scene::Find<CarSelectionManager>()->currentInstance;
}

/// A finger that lands on the middle of the picture, where the car is, and drags sideways.
void DragOverCar(GameDriver& game, float dx) {
    const Vec2 middle = Screen::Size() / 2.f;
    input::feed::FingerDown(1, middle);
    game.Step(2);
    for (int i = 1; i <= 8; ++i) {
        // Each move is measured from the middle, not from the last point: with dx 60 the finger
        // goes 7.5 a frame and ends at exactly 60.
        input::feed::FingerMove(1, middle + Vec2(dx * i / 8.f, 0.f));
        game.Step();
    }
    input::feed::FingerUp(1);
    game.Step(2);
}

void OpenStickers(GameDriver& game) {
    game.Tap("garage.customize").Tap("Visual").Tap("Decals").Tap("Stickers");
    game.RunFor(2.5);
}

}  // namespace

TEST(Stickers, PlacedSizedTurnedAppliedAndPaidStayOnTheCarAfterARestart) {
    GameDriver game;
    game.StartInGarage({.coins = 5000, .gold = 100, .car = 6});
    OpenStickers(game);
    game.Tap("Image (0)");
    DragOverCar(game, 60.f);
    // The same sideways drag places, sizes or turns the sticker, depending on the button tapped
    // before it.
    game.Tap("decals.scale");
    DragOverCar(game, 40.f);
    game.Tap("decals.rotate");
    DragOverCar(game, 100.f);
    game.Tap("Apply Decal");
    ASSERT_EQ(SavedStickers().size(), 1u);
    const DecalClass placed = SavedStickers()[0];
    EXPECT_GT(placed.xSize, 0.5f) << "sized up by the drag";
    EXPECT_EQ(placed.zSize, 2.f);
    EXPECT_GT(placed.yPosition, 0.f) << "on the car's side, not under it";

    game.Tap("Category Police").Tap("Image (0)").Tap("Apply Decal");
    game.Tap("Category Casual").Tap("Image (0)").Tap("Apply Decal");
    EXPECT_EQ(SavedStickers().size(), 3u);
    EXPECT_GT(StickerTriangles(StandCar()), 0u);

    game.Tap("Checkout");
    EXPECT_TRUE(game.Sees("Decal Checkout"));
    game.Tap("Buy Decals").Tap("Confirm");
    // One checkout draws on both currencies: 4300 coins and 90 gold remain.
    EXPECT_EQ(SavedData::PlayerData().coins, 5000 - 400 - 300);
    EXPECT_EQ(SavedData::PlayerData().gold, 100 - 10);
    game.Tap("Back");

    game.Restart();
    game.AwaitQuietGarage();
    EXPECT_EQ(SavedStickers().size(), 3u);
    EXPECT_GT(StickerTriangles(StandCar()), 0u);
    game.Drive();
    game.RunFor(1);
    // The driven car is found by its tag, not through the showroom, so this checks that the
    // stickers reach it too.
    EXPECT_GT(StickerTriangles(*scene::FindWithTag("Player")), 0u);
}

TEST(Stickers, LeavingUnpaidTakesThemBackAndTheEleventhIsRefused) {
    GameDriver game;
    game.StartInGarage({.coins = 10, .gold = 0, .car = 6});
    OpenStickers(game);
    // The second tap applies the same image again, and the duplicate counts as a sticker of its
    // own.
    game.Tap("Image (1)").Tap("Apply Decal").Tap("Apply Decal");
    EXPECT_EQ(SavedStickers().size(), 2u);
    game.Tap("Checkout");
    EXPECT_TRUE(game.Sees("Not Enough"));
    game.Tap("Close").Tap("Back");
    EXPECT_TRUE(SavedStickers().empty());

    game.Tap("Decals").Tap("Stickers").Tap("Image (2)");
    // Eleven taps leave ten stickers: the last one is refused and replaces none.
    for (int i = 0; i < 11; ++i) game.Tap("Apply Decal");
    EXPECT_EQ(SavedStickers().size(), 10u);
    // A delete in the footer shifts the queue, so that leaving takes back exactly the rest.
    game.Tap("Delete");
    EXPECT_EQ(SavedStickers().size(), 9u);
    game.Tap("Reset Decals");
    EXPECT_TRUE(SavedStickers().empty());
    EXPECT_FALSE(game.Sees("Badge"));
}
