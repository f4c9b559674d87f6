/*
 * Brings a solo drive into two states that are slow to reach by playing, a dented car and an empty
 * tank, by setting them on the car's own components, then photographs the result.
 */
#include "game/carsystems/damage/RealisticCarDamage.h"
#include "game/carsystems/fuel/FuelSystem.h"
#include "game/shell/session/GameManager.h"
#include "tour/Tour.h"

namespace {

Object& StartDrive(GameDriver& game) {
    game.StartInGarage();
    game.Drive("mode.solo", "AlFurousiya");
    game.AwaitSight("Gas");
    return *GameManager::Instance()->car;
}

}  // namespace

TEST_P(Tour, DentedCarWithAHangingBumper) {
    Object& car = StartDrive(game);
    auto& damage = *car.Get<RealisticCarDamage>();
    // The chase camera looks at the tail: a knock on its corner, and two along the flank.
    damage.ApplyImpact({0.55f, 0.45f, -2.05f}, {-0.3f, 0.f, 0.95f}, 0.55f);
    // The flank knocks point inwards: the one at x = 0.9 pushes towards negative x, the one at
    // -0.9 towards positive.
    damage.ApplyImpact({0.9f, 0.7f, -1.2f}, {-1.f, 0.f, 0.f}, 0.8f);
    damage.ApplyImpact({-0.9f, 0.6f, -0.4f}, {1.f, 0.f, 0.f}, 0.6f);
    Shoot("car-damage", 2.0);
}

TEST_P(Tour, OutOfFuelChoices) {
    Object& car = StartDrive(game);
    car.Get<FuelSystem>()->SetLiters(0.f);
    game.AwaitSight("fuel.wait");
    Shoot("fuel-empty");
    game.Tap("fuel.wait");
    Shoot("fuel-wait", 1.2);
}
