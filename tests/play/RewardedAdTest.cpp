/*
 * Ends a drive with 40 coins and checks the balance after an ad broken off, an ad watched through
 * and the return to the garage.
 */
#include <gmock/gmock.h>

#include "engine/scene/Time.h"
#include "game/common/SessionResult.h"
#include "game/playerdata/SavedData.h"
#include "game/shell/session/GameManager.h"
#include "support/GameDriver.h"

namespace {

int Coins() {
    return SavedData::TryGetPlayerData()->coins;
}

/// Ends the drive as standing still does, with 40 coins earned.
void AwaitResults(GameDriver& game) {
    game.AwaitSight("Gas");
    GameManager::Instance()->EndSession(
        {.trackName = "First Track", .durationSeconds = 90, .driftPoints = 2000, .xpBase = 10, .coinsBase = 40});
    game.AwaitSight("Claim 2");
}

TEST(RewardedAd, TheResultsPayTwiceTheCoinsOnlyForAnAdWatchedToTheEnd) {
    GameDriver game;
    game.StartInGarage({.coins = 0, .xp = 2});  // past the first level, whose coins would count here
    game.Drive();
    AwaitResults(game);
    // The ads below have to work while game time stands still.
    ASSERT_EQ(Time::Scale(), 0.f);
    EXPECT_EQ(Coins(), 40);

    game.Tap("Claim 2");
    game.WatchAd(false);
    EXPECT_TRUE(game.Sees("No Ad"));
    EXPECT_EQ(Coins(), 40);

    game.Tap("Claim 2");
    game.WatchAd(true);
    // The 40 were paid when the drive ended, and the ad adds twice that on top: 120, which the
    // return to the garage must not raise again.
    EXPECT_EQ(Coins(), 40 + 80);
    EXPECT_ANY_THROW(game.Tap("Claim"));
    game.Tap("Continue");
    game.ReturnToGarage();
    EXPECT_EQ(Coins(), 120);
}

}  // namespace
