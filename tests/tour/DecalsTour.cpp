/*
 * Puts stickers on a car, from choosing and placing them to the checkout and a drive, and then
 * paints the body directly through the handler. Both tests enter by the same taps and let time run
 * after opening the screen or changing the side, before they go on.
 */
#include "engine/render/Screen.h"
#include "engine/render/paint/DecalPainter.h"
#include "engine/scene/Scene.h"
#include "game/garage/decals/painting/DecalsHandler.h"
#include "tour/Tour.h"

TEST_P(Tour, Stickers) {
    game.StartInGarage({.coins = 600, .gold = 10, .car = 6});
    game.Tap("garage.customize").Tap("Visual").Tap("Decals").Tap("Stickers");
    game.RunFor(2.5);
    Shoot("stickers-national");
    game.Tap("Drawer");
    Shoot("stickers-drawer-shut");
    game.Tap("Drawer");
    game.RunFor(0.6);
    game.Tap("decals.left");
    game.RunFor(2.5);
    Shoot("stickers-pose-left");
    for (const char* category :
         {"ManufactureStickers", "Events", "Casual", "SkarvelClub", "Police", "Taxi", "Flags", "Textures"}) {
        game.Tap(std::string("Category ") + category);
        Shoot(std::string("stickers-category-") + category);
    }
    // Two stickers go on here and two more on the front, four in all. Taking two off at the
    // checkout leaves two to buy.
    game.Tap("Category Casual").Tap("Image (0)").Tap("Apply Decal");
    game.Tap("Image (6)").Tap("Apply Decal");
    game.Tap("decals.front");
    game.RunFor(2.5);
    game.Tap("Category Police").Tap("Image (0)").Tap("Apply Decal");
    game.Tap("Category Flags").Tap("Image (0)").Tap("Apply Decal");
    Shoot("stickers-front-four");
    game.Tap("Checkout");
    Shoot("stickers-checkout-short");
    game.Tap("Take Off");
    game.Tap("Take Off");
    Shoot("stickers-checkout");
    game.Tap("Buy Decals");
    Shoot("stickers-confirm");
    game.Tap("Confirm").Tap("decals.right");
    game.RunFor(2.5);
    Shoot("stickers-paid");
    game.Tap("Back").Tap("Back").Tap("Back");
    game.Drive();
    game.RunFor(3);
    Shoot("stickers-drive");
}

// Nothing in the garage hands the painter a picture yet; the tour does, as a button would.
TEST_P(Tour, PaintedBody) {
    game.StartInGarage({.car = 6});
    game.Tap("garage.customize").Tap("Visual").Tap("Decals").Tap("Stickers");
    game.RunFor(2.5);
    // The handler is used without a check, so the stickers' screen has to be open by now.
    DecalsHandler& handler = *scene::Find<DecalsHandler>();
    handler.TryToSelectDecal(57);
    handler.ONRotationValuesChanged(-20.f);
    handler.OnScaleValueChanged(3.f);
    for (const float x : {-300.f, 0.f, 300.f}) {
        // Each column is probed from half the screen's height towards zero in steps of 20 until
        // the painter reports a hit. At a height of 1080 that is 540, 520 and so on down to 20.
        // The break leaves only this inner loop, so a column gets one mark at most.
        for (float y = Screen::Size().y / 2.f; y > 0.f; y -= 20.f) {
            if (handler.paintDecalScript->PaintAt({Screen::Size().x / 2.f + x, y})) break;
        }
    }
    game.RunFor(0.5);
    Shoot("painted-body");
}
