/*
 * Drives a solo session past 70 km/h, then holds W and A and taps Space until the points
 * multiplier reaches 2, and shoots the combo while it runs.
 */
#include "engine/input/InputFeed.h"
#include "game/modes/points/SkarvelPointManager.h"
#include "game/shell/session/GameManager.h"
#include "game/vehicle/Vehicle.h"
#include "tour/Tour.h"

TEST_P(Tour, DriftInMidCombo) {
    game.StartInGarage();
    game.Drive("mode.solo", "AlFurousiya");
    game.AwaitSight("Gas");
    const auto* car = GameManager::Instance()->car->Get<Durvane::Vehicle>();
    input::feed::KeyDown(Key::W);
    game.Await("speed", [&] { return car->getKMHSpeed() > 70.f; });
    input::feed::KeyDown(Key::A);
    const auto& points = *SkarvelPointManager::Instance();
    // A kick takes 0.05 + 0.25 = 0.3 s, so 40 of them give up after about 12 s and leave the
    // failure to the assertion.
    for (int kick = 0; kick < 40 && points.CurrentMultiplier() < 2; ++kick) {
        input::feed::KeyDown(Key::Space);
        game.RunFor(0.05);
        input::feed::KeyUp(Key::Space);
        game.RunFor(0.25);
    }
    ASSERT_GE(points.CurrentMultiplier(), 2);
    Shoot("drift-combo", 0.1);
}
