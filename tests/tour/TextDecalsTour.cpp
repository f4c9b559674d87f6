#include "engine/scene/Scene.h"
#include "tour/Tour.h"

namespace {

/// Puts the text's preview on the rear window, where the driving camera sees it, as a finger would from behind.
void OnTheRearWindow(float height) {
    Object& preview = *scene::FindObject("Text Decal Preview");
    preview.SetLocalPose({{0.f, height, -2.4f}, Quat(1, 0, 0, 0)});
}

}  // namespace

TEST_P(Tour, TextDecals) {
    game.StartInGarage({.coins = 600, .gold = 10, .car = 6});
    game.Tap("garage.customize").Tap("Visual").Tap("Decals");
    Shoot("decals-choice");
    game.Tap("Own Text");
    game.RunFor(1);
    game.Type("Decal Text", "DRIFT KING");
    game.Tap("Bold").Tap("Underline");
    Shoot("text-latin");
    game.Tap("textdecals.background").Tap("Blue Background");
    Shoot("text-latin-background");
    game.Tap("textdecals.text").Drag("textdecals.size", {1.f, 0.5f}, {0.45f, 0.5f});
    OnTheRearWindow(1.05f);
    game.Tap("Apply Text");
    game.Type("Decal Text", "ملك التفحيط");
    game.Tap("textdecals.colour");
    game.Tap("Colour Field");
    Shoot("text-arabic-colour");
    OnTheRearWindow(0.8f);
    game.Tap("Apply Text");
    game.RunFor(1);
    Shoot("text-footer");

    // A sticker on the rear too, paid for, so that the car drives off wearing both kinds.
    game.Tap("Back").Tap("Stickers").Tap("decals.rear");
    game.RunFor(2.5);
    game.Tap("Image (0)").Tap("Apply Decal").Tap("Checkout").Tap("Buy Decals").Tap("Confirm");
    game.Tap("Back").Tap("Back").Tap("Back");
    game.Drive();
    game.RunFor(3);
    Shoot("decals-drive-both");
}
