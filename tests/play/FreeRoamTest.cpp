#include <gmock/gmock.h>

#include "content/maps/Maps.h"
#include "game/modes/points/SkarvelPointManager.h"
#include "support/GameDriver.h"
#include "support/StreetDriver.h"

namespace {

/// A drive with the traffic on, as a new player takes it.
class FreeRoam : public testing::TestWithParam<std::string_view> {
protected:
    void SetUp() override {
        game.StartInGarage();
        game.Drive("mode.traffic", GetParam());
        game.AwaitSight("Gas");
    }

    GameDriver game;
};

TEST_P(FreeRoam, TenMinutesOfStreetDrivingByKeysGetStuckAtMostOnce) {
    StreetDriver driver(game, GetParam());
    const StreetDriver::Record& drive = driver.DriveFor(600.);
    const SkarvelPointManager& points = *SkarvelPointManager::Instance();
    std::printf("%s: %.1f km, %d turns, %d drifts, stuck %d, blocked %d, respawned %d; %d points, %d coins\n",
                std::string(GetParam()).c_str(), drive.metres / 1000.f, drive.turns, drive.drifts, drive.stuck,
                drive.blocked, drive.respawns, points.TotalPoints(), points.CoinsThisSession());
    EXPECT_LE(drive.stuck, 1);
    EXPECT_GT(drive.metres, 2'500.f);
}

INSTANTIATE_TEST_SUITE_P(, FreeRoam, testing::ValuesIn(maps::kNames),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
