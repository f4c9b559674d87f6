#include "tour/Tour.h"

TEST_P(Tour, Customize) {
    game.StartInGarage({.car = 6});
    game.Tap("garage.customize");
    Shoot("customize-home");
    game.Tap("Visual");
    Shoot("customize-visual");
    game.Tap("Paint");
    game.Drag("Colour Wheel", {0.5f, 0.5f}, {0.85f, 0.3f}, 4);
    Shoot("customize-paint-wheel");
    game.Tap("customize.paint_bars");
    Shoot("customize-paint-bars");
}

TEST_P(Tour, Rims) {
    game.StartInGarage({.coins = 2'000, .gold = 60, .car = 6});
    game.Tap("garage.customize").Tap("Visual").Tap("Rims");
    Shoot("rims-factory");
    game.Tap("Rim Manufacture 2 -1");
    Shoot("rims-factory-sport");
    game.Tap("Black Rims Tab").Tap("Rim Black 1 -1");
    Shoot("rims-black");
    game.Tap("Custom Rims Tab").Tap("Rim Custom 2 -1");
    Shoot("rims-custom-locked");
    game.Tap("Buy Rim");
    Shoot("rims-confirm");
}
