/*
 * Plays a solo drive in each test to check what the player meets after running out of fuel or
 * hitting a wall. The fuel tests call RunDry to bring up the choices, tap one, and compare the
 * tank, the gold or the screen with what it should bring. The crash test works on the damage
 * component and the repair button instead. Car and Tank look up the running game's car at every
 * call, so they need a drive to be on.
 */
#include <gmock/gmock.h>

#include "engine/physics/Colliders.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "game/carsystems/damage/BumperDamage.h"
#include "game/carsystems/damage/RealisticCarDamage.h"
#include "game/carsystems/fuel/FuelSystem.h"
#include "game/playerdata/SavedData.h"
#include "game/shell/session/GameManager.h"
#include "support/GameDriver.h"

namespace {

/// A solo drive on the first map, with gold for a tow.
class CarSystems : public testing::Test {
protected:
    // The gold covers one tow: 150 less its price of 100 leaves the 50 that the tow test expects.
    CarSystems() {
        game.StartInGarage({.gold = 150});
        game.Drive("mode.solo", "AlFurousiya");
        game.AwaitSight("Gas");
    }

    static Object& Car() { return *GameManager::Instance()->car; }
    static FuelSystem& Tank() { return *Car().Get<FuelSystem>(); }

    /// Drives on the last drops until the choices come up.
    void RunDry() {
        Tank().SetLiters(0.3f);
        game.Press("Gas").AwaitSight("fuel.wait", 20);
        // The pedal is up again when the test goes on, so a test that wants to drive presses it
        // anew.
        game.Release("Gas");
    }

    GameDriver game;
};

TEST_F(CarSystems, WaitingGivesHalfATank) {
    RunDry();
    game.Tap("fuel.wait").RunFor(10.5);
    EXPECT_FLOAT_EQ(Tank().CurrentLiters(), Tank().CapacityLiters() / 2.f);
    EXPECT_FALSE(game.Sees("Out Of Fuel"));
    game.Press("Gas");
    // Picking up speed shows that the new fuel reaches the engine and not just the gauge.
    EXPECT_TRUE(game.RunUntil([] { return math::Length(Car().Get<RigidBody>()->Velocity()) > 3.f; }, 10));
}

TEST_F(CarSystems, AnAdvertGivesAFullTank) {
    RunDry();
    game.Tap("fuel.watch_ad");
    game.WatchAd();
    EXPECT_FLOAT_EQ(Tank().CurrentLiters(), Tank().CapacityLiters());
    EXPECT_FALSE(game.Sees("Out Of Fuel"));
}

TEST_F(CarSystems, ATowTakesTheGoldAndTheStationFillsTheTank) {
    RunDry();
    game.Tap("fuel.respawn").RunFor(1);
    EXPECT_EQ(SavedData::Get(SavedData::Stat::Gold), 50);
    const Object& station = *scene::FindWithTag("FuelRespawnPoint");
    EXPECT_LT(math::Length(Car().Position() - station.Position()), 3.f);
    EXPECT_FLOAT_EQ(Tank().CurrentLiters(), Tank().CapacityLiters());
    EXPECT_FALSE(game.Sees("Out Of Fuel"));
    EXPECT_TRUE(game.Sees("Tank Filled"));
}

TEST_F(CarSystems, TheGarageChoiceEndsTheDrive) {
    RunDry();
    game.Tap("fuel.garage");
    game.AwaitSight("Results/Continue").Tap("Results/Continue");
    game.ReturnToGarage();
}

TEST_F(CarSystems, ACrashLeavesDentsAndAHangingBumperUntilTheRepairButton) {
    // Multiplying by the car's pose places the wall in the car's own frame, 25 ahead and 1 up,
    // whichever way the car faces.
    Object& wall = scene::NewObject("Wall", Car().WorldPose() * Pose{{0.f, 1.f, 25.f}});
    wall.Add<BoxCollider>(Vec3(12.f, 2.f, 1.f));
    auto& damage = *Car().Get<RealisticCarDamage>();
    game.Press("Gas").Await("the crash", [&] { return damage.TotalHits() > 0; }, 20);
    game.Release("Gas").Press("Brake");
    game.RunFor(1);
    game.Release("Brake");
    // Either state counts as damage here, while the check after the repair needs both to be gone.
    EXPECT_TRUE(damage.frontBumper->IsBent() || damage.frontBumper->IsDetached());

    game.Tap("Repair - Button");
    EXPECT_EQ(damage.TotalHits(), 0);
    EXPECT_FALSE(damage.frontBumper->IsBent() || damage.frontBumper->IsDetached());
}

}  // namespace
