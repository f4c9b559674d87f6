#include <gmock/gmock.h>

#include "engine/audio/AudioSource.h"
#include "engine/input/InputFeed.h"
#include "engine/scene/Animator.h"
#include "game/online/roleplay/CarSirenHandler.h"
#include "game/online/roleplay/PullOverController.h"
#include "game/shell/session/GameManager.h"
#include "game/vehicle/Vehicle.h"
#include "support/GameDriver.h"

namespace {

/// A car on the City's street is taken from its driver, steered to the right and braked to a stop, and held there
/// until the pull-over is stopped; then the keys drive it again.
TEST(PullOver, StopsTheCarAndHoldsItUntilStoppedThenTheKeysDriveAgain) {
    GameDriver game;
    game.StartInGarage();
    game.Drive("mode.solo", "City");
    Object& car = *GameManager::Instance()->car;
    auto& vehicle = *car.Get<Durvane::Vehicle>();
    Durvane::StandardInput& input = vehicle.getStandardInput();
    const bool readsDevices = input.mReadInputs;

    // Under way, and pressing on: the pull-over wins over the held gas.
    input::feed::KeyDown(Key::W);
    game.RunFor(3);
    ASSERT_GT(vehicle.getKMHSpeed(), 20.f);
    auto& pullOver = *car.Get<PullOverController>();
    pullOver.kerbStopDistance = 1000.f;  // the steering ends at once; its own end point may lie anywhere
    pullOver.StartPullOver();
    game.Await("the car to stop and be held", [&] { return !pullOver.IsPullingOver(); }, 20);
    EXPECT_LE(std::abs(vehicle.getKMHSpeed()), pullOver.stoppedSpeedThreshold + 1.f);
    EXPECT_FALSE(input.isActive());
    const Vec3 held = car.Position();
    game.RunFor(2);
    EXPECT_LT(math::Length(car.Position() - held), 0.5f);

    pullOver.StopPullOver();
    EXPECT_EQ(input.mReadInputs, readsDevices);
    game.RunFor(3);
    EXPECT_GT(vehicle.getKMHSpeed(), 15.f);
    input::feed::KeyUp(Key::W);
}

// Offline the police controls come with the police cars alone, and their siren is the player's car's.
TEST(PoliceControls, ComeWithAPoliceCarAndSoundItsSiren) {
    for (const auto& [car, police] : {std::pair{0, false}, {18, true}}) {
        GameDriver game;
        game.StartInGarage({.car = car});
        game.Drive("mode.solo", "City");
        game.AwaitSight("Gas");
        EXPECT_EQ(game.Sees("Siren"), police) << car;
        if (!police) continue;
        game.Tap("Siren").RunFor(0.5);
        const CarSirenHandler& siren = *GameManager::Instance()->car->Get<CarSirenHandler>();
        EXPECT_TRUE(siren.sirenAudio->IsPlaying());
        EXPECT_TRUE(siren.sirenAnimator->GetBool(CarSirenHandler::kSirenFlag));
    }
}

}  // namespace
