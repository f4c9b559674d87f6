/*
 * Leads the garage's customization screens through paint, rims, plates and tuning with a picture
 * at each state, and ends with a drive in a car that wears a bit of everything. Each test starts
 * its own garage with the car and money it needs. The taps form one path: each relies on the
 * screen that the one before it left open, so a step cannot be moved or dropped alone.
 */
#include "tour/Tour.h"

TEST_P(Tour, Customize) {
    game.StartInGarage({.car = 6});
    game.Tap("garage.customize");
    Shoot("customize-home");
    game.Tap("Visual");
    Shoot("customize-visual");
    game.Tap("Paint");
    // The drag goes from the middle of the wheel out to the right, in shares of its size.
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
    // This opens the confirmation and the test ends there; Tuning and DressedCar go on to confirm
    // the purchase.
    game.Tap("Buy Rim");
    Shoot("rims-confirm");
}

TEST_P(Tour, Plates) {
    game.StartInGarage({.coins = 2'000, .gold = 60, .car = 6});
    game.Tap("garage.customize").Tap("Visual").Tap("Plates");
    Shoot("plates-general");
    game.ScrollTo("Plate 7").Tap("Plate 7");
    Shoot("plates-premium");
    game.ScrollTo("Plate 10").Tap("Plate 10");
    Shoot("plates-level-locked");
    game.ScrollTo("Plate 12").Tap("Plate 12");
    Shoot("plates-ramadan");
    game.ScrollTo("Plate 13").Tap("Plate 13");
    Shoot("plates-not-available");
    // The plates before this one were only looked at. This one is bought, and the red plate is
    // switched on after the purchase.
    game.ScrollTo("Plate 1").Tap("Plate 1").Tap("Buy Plate");
    Shoot("plates-confirm");
    game.Tap("Plate Confirm/Confirm").Tap("Red Plate On");
    Shoot("plates-red-plate");

    // The last plate is shown on another car, which takes a fresh start of the garage.
    game.StartInGarage({.car = 18});
    game.Tap("garage.customize").Tap("Visual").Tap("Plates").Tap("Plate 14");
    Shoot("plates-own");
}

TEST_P(Tour, Tuning) {
    game.StartInGarage({.coins = 2'000, .car = 6});
    game.Tap("garage.customize").Tap("Tuning");
    Shoot("tuning-factory-rim");
    // The first picture shows tuning on the factory rim. A custom rim is bought here for the
    // second one, and the two steps back after the purchase lead from the rims through Visual to
    // the page that has Tuning.
    game.Tap("Back").Tap("Visual").Tap("Rims").Tap("Custom Rims Tab").Tap("Rim Custom 2 -1");
    game.Tap("Buy Rim").Tap("Rim Confirm/Confirm").Tap("Back").Tap("Back").Tap("Tuning");
    game.Tap("Tyre Size 2");
    for (int step = 0; step < 8; ++step) game.Tap("Suspension Plus");
    for (int step = 0; step < 8; ++step) game.Tap("Camber Plus");
    game.Tap("Flange Rear");
    for (int step = 0; step < 6; ++step) game.Tap("Flange Plus");
    game.Tap("Apply Tuning");
    Shoot("tuning-custom-rim");
}

TEST_P(Tour, DressedCar) {
    game.StartInGarage({.coins = 2'000, .gold = 60, .car = 6});
    game.Tap("garage.customize").Tap("Visual").Tap("Rims").Tap("Custom Rims Tab").Tap("Rim Custom 5 -1");
    game.Tap("Buy Rim").Tap("Rim Confirm/Confirm").Tap("Back").Tap("Plates");
    game.ScrollTo("Plate 7").Tap("Plate 7").Tap("Buy Plate").Tap("Plate Confirm/Confirm");
    // Back leaves the plates for Visual, where Paint is. The paint is applied before leaving, as
    // the tuning is below.
    game.Tap("Back").Tap("Paint").Tap("customize.paint_bars").Tap("Hue").Tap("Apply");
    game.Tap("Back").Tap("Back").Tap("Tuning").Tap("Tyre Size 2").Tap("Suspension Plus").Tap("Suspension Plus");
    game.Tap("Apply Tuning").Tap("Back").Tap("Back");
    Shoot("customize-dressed-garage");
    game.Drive();
    game.RunFor(3);
    Shoot("customize-dressed-drive");
}
