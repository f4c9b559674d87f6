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
