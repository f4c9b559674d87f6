#include "tour/Tour.h"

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
    game.Tap("Apply Text");
    game.Tap("textdecals.text");
    game.Type("Decal Text", "ملك التفحيط");
    game.Tap("textdecals.colour");
    game.Tap("Colour Field");
    Shoot("text-arabic-colour");
    game.Tap("Apply Text");
    game.RunFor(1);
    Shoot("text-footer");
    game.Tap("Back").Tap("Back").Tap("Back").Tap("Back");
    game.Drive();
    game.RunFor(3);
    Shoot("text-drive");
}
