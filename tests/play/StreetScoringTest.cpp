#include <gmock/gmock.h>

#include "engine/input/InputFeed.h"
#include "engine/scene/Scene.h"
#include "game/modes/points/SkarvelPointManager.h"
#include "game/modes/props/PropKnockdown.h"
#include "game/modes/speedcamera/CameraFlasher.h"
#include "game/shell/session/GameManager.h"
#include "game/vehicle/Vehicle.h"
#include "support/GameDriver.h"
#include "support/LogWatcher.h"

namespace {

using EnvironmentProps::PropKnockdown;

/// Al Othaim's first lane runs north along x = 9.7; a lot opens to its right, behind a row of cones at x = 30.
constexpr float kLotEntry = -330.f;  ///< z at which to turn into the lot
constexpr float kPastSpeedCamera = 200.f;

Durvane::Vehicle& PlayerCar() {
    return *GameManager::Instance()->car->Get<Durvane::Vehicle>();
}

SkarvelPointManager& Points() {
    return *SkarvelPointManager::Instance();
}

void StartDrive(GameDriver& game, const char* mode) {
    game.StartInGarage();
    game.Drive(mode, "OthaimAlSali");
    game.AwaitSight("Gas");
}

/// Circles to the right with the gas held, kicking the tail out with the handbrake twice a second.
void CircleDrift(GameDriver& game, double seconds) {
    input::feed::KeyDown(Key::W);
    input::feed::KeyDown(Key::D);
    for (double t = 0.0; t < seconds; t += 0.5) {
        input::feed::KeyDown(Key::Space);
        game.RunFor(0.1);
        input::feed::KeyUp(Key::Space);
        game.RunFor(0.4);
    }
}

void DriveInto(GameDriver& game, float z) {
    input::feed::KeyDown(Key::W);
    game.Await("the car is there", [z] { return PlayerCar().getPosition().z > z; }, 60);
}

std::vector<PropKnockdown*> FallenProps() {
    std::vector<PropKnockdown*> fallen = scene::FindAll<PropKnockdown>();
    std::erase_if(fallen, [](const PropKnockdown* prop) { return prop->GetState() == PropKnockdown::State::Idle; });
    return fallen;
}

TEST(StreetScoring, DriftingByKeysOnAMapMakesThePointsClimb) {
    GameDriver game;
    StartDrive(game, "mode.solo");
    DriveInto(game, kLotEntry);
    CircleDrift(game, 3.0);
    // The cones at the lot's edge went flying, and a collision costs the combo and 20 s of points.
    const std::vector<PropKnockdown*> fallen = FallenProps();
    ASSERT_FALSE(fallen.empty());
    const Ref<PropKnockdown> cone = *fallen.front();
    EXPECT_TRUE(Points().IsCrashCooldownActive());
    EXPECT_EQ(Points().TotalPoints(), 0);

    CircleDrift(game, 20.0);
    EXPECT_EQ(cone->GetState(), PropKnockdown::State::Idle);
    const int before = Points().TotalPoints();
    CircleDrift(game, 60.0);
    input::feed::KeyUp(Key::D);
    game.RunFor(2.0);
    const int perMinute = Points().TotalPoints() - before;
    EXPECT_GT(perMinute, 2000);
    EXPECT_EQ(game.TextOf("mainCounterText"), std::to_string(Points().TotalPoints()));
    EXPECT_EQ(Points().CoinsThisSession(), static_cast<int>(Points().TotalPoints() / Points().pointsPerCoin));
    std::printf("A minute of circling: %d points, %d coins, %d XP so far\n", perMinute, Points().CoinsThisSession(),
                Points().XPThisSession());
}

TEST(StreetScoring, ASpeedCameraFlashesAndPaysForTheSpeed) {
    GameDriver game;
    StartDrive(game, "mode.solo");
    DriveInto(game, kPastSpeedCamera);
    EXPECT_EQ(LogWatcher::Count("[SpeedCamera] Conditions passed. FLASH!"), 1);
    EXPECT_GE(Points().TotalPoints(), 50);
    EXPECT_TRUE(game.TextOf("Bonus Popup").starts_with("SpeedoMeter Bouns"));
}

}  // namespace
