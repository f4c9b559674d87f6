/*
 * Checks how fuel is burnt, refilled and reported, and what an empty tank does to the car and the
 * HUD. Tank runs a FuelSystem alone and records its events; Fuel uses a driven car with the HUD
 * that listens to its tank. Capacity differs between the two: 100 litres alone and 300 in a solo
 * drive. Levels are mostly set directly, so that a threshold is crossed at a known moment.
 */
#include <gmock/gmock.h>

#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/carsystems/fuel/FuelHUD.h"
#include "game/carsystems/fuel/FuelSystem.h"
#include "game/online/LobbyManager.h"
#include "game/playerdata/SavedData.h"
#include "game/shell/session/GameManager.h"
#include "game/vehicle/Vehicle.h"
#include "net/rooms/View.h"
#include "support/EngineTest.h"
#include "support/PadDrive.h"

namespace {

/// A tank on its own, and what it told its listeners.
class Tank : public EngineTest {
protected:
    Tank() {
        tank = &scene::NewObject("Tank").Add<FuelSystem>();
        Step();
        // The listeners join after the first Step, so events raised while the tank starts are not
        // recorded.
        tank->OnLowFuel.Add(*tank, [this] { heard.push_back("low"); });
        tank->OnLowFuelCleared.Add(*tank, [this] { heard.push_back("cleared"); });
        tank->OnFuelEmpty.Add(*tank, [this] { heard.push_back("empty"); });
        tank->OnFuelChanged.Add(*tank, [this](float liters, float) { reported.push_back(liters); });
    }

    FuelSystem* tank;
    std::vector<std::string> heard;
    std::vector<float> reported;
};

class Fuel : public testing::Test, public PadDrive {
protected:
    FuelSystem& Tank() const { return *Car().Get<FuelSystem>(); }
    FuelHUD& Hud() const { return *scene::Find<FuelHUD>(); }
    float Speed() const { return Vehicle().getKMHSpeed(); }
};

TEST_F(Tank, LowFuelIsToldOnceOnTheWayDownAndClearsOnlyAboveTheMargin) {
    // Crossing from 15.1 to 14.9 gives the warning, and 14 does not repeat it. Refuelling to 17 is
    // still inside the margin; 18 is above it and clears the warning, so the fall to 0 warns
    // again. The second 0 is silent.
    tank->SetLiters(15.1f);
    tank->SetLiters(14.9f);
    tank->SetLiters(14.f);
    tank->RefuelLiters(3.f);
    EXPECT_THAT(heard, testing::ElementsAre("low"));
    tank->SetLiters(18.f);
    tank->SetLiters(0.f);
    tank->SetLiters(0.f);
    EXPECT_THAT(heard, testing::ElementsAre("low", "cleared", "low", "empty"));
}

TEST_F(Tank, SmallChangesAreToldOnceTheyAddUpAndHalfATankIsHalfEvenFromMore) {
    reported.clear();
    // The tank goes to 99.98, 99.96, 99.94 and 99.92. Only the third step is told, 0.06 below the
    // start; the fourth is just 0.02 below the last level told.
    for (int step = 0; step < 4; ++step) tank->ConsumeLiters(0.02f);
    EXPECT_THAT(reported, testing::ElementsAre(testing::FloatNear(99.94f, 1e-3f)));
    tank->ConsumeLiters(-5.f);
    tank->SetLiters(80.f);
    // Half means half of the capacity, so 80 litres drop to 50.
    tank->RefuelHalf();
    EXPECT_FLOAT_EQ(tank->CurrentLiters(), 50.f);
    // NaN must not stick in the tank, and the huge amount after it is held to the capacity.
    tank->SetLiters(NAN);
    tank->SetLiters(1e9f);
    EXPECT_FLOAT_EQ(tank->CurrentLiters(), 100.f);
}

TEST_F(Fuel, TheSoloTankHoldsThreeTimesTheDefaultAndStartsFull) {
    BeginDrive();
    EXPECT_FLOAT_EQ(Tank().CapacityLiters(), 300.f);
    EXPECT_FLOAT_EQ(Tank().CurrentLiters(), 300.f);
    EXPECT_EQ(TextOf("Fuel Total"), "300");
}

TEST_F(Fuel, DrivingBurnsByDistanceAndADryCarNeitherPullsNorKeepsItsSettings) {
    BeginDrive();
    Durvane::Vehicle& car = Vehicle();
    // Read before the tank runs dry, because a dry car works with other settings and these have to
    // come back after refuelling.
    const float handbrake = car.mHandBrakePower, reverseBrake = car.mReverseBrakeSpeed;
    const float threshold = car.mThrottleThreshold;
    const float drag = car.getBody()->linearDrag;
    SpeedUpTo(60.f);
    EXPECT_LT(Tank().CurrentLiters(), 300.f);

    Tank().SetLiters(0.f);
    Press("Gas").RunFor(3);
    EXPECT_LT(Speed(), 2.f);
    EXPECT_FLOAT_EQ(car.getBody()->linearDrag, drag + Tank().extraDrag);
    EXPECT_FLOAT_EQ(car.mEngine.getThrottle(), 0.f);

    // The gas is still held from above, so fuel alone must get the car moving again.
    Tank().RefuelFull();
    RunFor(3);
    EXPECT_GT(Speed(), 20.f);
    EXPECT_FLOAT_EQ(car.getBody()->linearDrag, drag);
    EXPECT_EQ(std::tuple(car.mHandBrakePower, car.mReverseBrakeSpeed, car.mThrottleThreshold),
              std::tuple(handbrake, reverseBrake, threshold));
}

TEST_F(Fuel, TheHudWaitsForTheCarAndKeepsListeningAfterItIsSwitchedBackOn) {
    BeginDrive(false);
    EXPECT_FALSE(Hud().fuelSystem);
    session->SetEnabled(true);
    RunFor(0.5);
    ASSERT_EQ(Hud().fuelSystem.Get(), &Tank());

    // Switching off and on must subscribe the HUD to the tank again, or the warning below would
    // not light.
    Hud().SetEnabled(false);
    Hud().SetEnabled(true);
    Tank().SetLiters(36.f);  // 12 %: only the tank's low-fuel event can light the warning above 10 l
    RunFor(0.3);
    EXPECT_GT(Hud().pulseGroup->alpha, 0.f);
    Tank().SetLiters(2.5f);
    Step();
    // Halves go to the even number: 2.5 shows as 2 and 3.5 as 4.
    EXPECT_EQ(Hud().currentFuelText->GetText(), "2");
    Tank().SetLiters(3.5f);
    Step();
    EXPECT_EQ(Hud().currentFuelText->GetText(), "4");
}

TEST_F(Fuel, TheHudTakesNoTankOfAnotherPlayersCar) {
    LobbyManager::isMultiplayer = true;
    Object& other = scene::NewObject("Other Car");
    other.Add<rooms::View>(500);
    other.Add<FuelSystem>();
    auto& hud = scene::NewObject("Hud").Add<FuelHUD>();
    RunFor(0.2);
    EXPECT_FALSE(hud.fuelSystem);
    // The flag is static and has to be reset for later tests. The check above is an EXPECT, so
    // this line is reached even when it fails.
    LobbyManager::isMultiplayer = false;
}

TEST_F(Fuel, SwitchingTheHudOffDuringTheWaitBringsTheChoicesBack) {
    BeginDrive();
    Tank().SetLiters(0.f);
    AwaitSight("fuel.wait");
    Tap("fuel.wait").Step();
    EXPECT_EQ(TextOf("Wait Text"), "Wait 10s…");
    // A second request during the wait must not start the countdown again, so one second later it
    // shows 9.
    Hud().DoWait();
    RunFor(1);
    EXPECT_EQ(TextOf("Wait Text"), "Wait 9s…");

    Hud().SetEnabled(false);
    Hud().SetEnabled(true);
    Step();
    EXPECT_FALSE(Sees("Fuel Wait"));
    EXPECT_TRUE(Sees("fuel.wait"));
}

TEST_F(Fuel, APaidTowNeedsTheGoldAndASessionToMoveTheCar) {
    BeginDrive();
    Object& station = scene::NewObject("Station", {{0.f, 0.1f, 200.f}});
    Hud().respawnPoint = station;
    // 99 is below the price, so the tap takes nothing.
    SavedData::Set(SavedData::Stat::Gold, 99);
    Tank().SetLiters(0.f);
    AwaitSight("fuel.respawn");
    Tap("fuel.respawn");
    EXPECT_EQ(SavedData::Get(SavedData::Stat::Gold), 99);

    SavedData::Set(SavedData::Stat::Gold, 150);
    // Now there is gold enough but no session to move the car, and the price may not be taken for
    // a tow that cannot happen.
    session->GetObject().Destroy();
    Step();
    Tap("fuel.respawn");
    EXPECT_EQ(SavedData::Get(SavedData::Stat::Gold), 150);
}

}  // namespace
