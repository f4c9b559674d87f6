#include <gmock/gmock.h>

#include "engine/core/Clock.h"
#include "game/playerdata/SavedData.h"
#include "support/GameDriver.h"

namespace {

int Coins() {
    return SavedData::TryGetPlayerData()->coins;
}

TEST(DailyRewardPlay, TheDotLeadsToTodaysRewardAndTheNextDayBringsItBack) {
    GameDriver game;
    game.StartInGarage({.coins = 0});
    EXPECT_TRUE(game.Sees("Rewards/Dot"));
    game.Tap("Rewards").AwaitSight("Claim Now");
    game.Tap("Claim Now");
    game.Await("the grant", [] { return Coins() == 1500; });
    EXPECT_EQ(game.TextOf("Top Bar/Row/Coins"), "1.5K");
    EXPECT_ANY_THROW(game.Tap("Claim Now"));
    game.RunFor(3.2);
    EXPECT_FALSE(game.Sees("Rewards Window"));
    EXPECT_FALSE(game.Sees("Rewards/Dot"));

    game.StartInGarage();
    EXPECT_FALSE(game.Sees("Rewards/Dot"));
    game.Tap("Rewards").AwaitSight("Countdown");
    EXPECT_TRUE(game.Sees("Day 1/Stack/Claimed"));
    EXPECT_FALSE(game.Sees("Claim Now"));
    game.Tap("Rewards Window/Close");

    Clock::Advance(24 * 3600);
    game.Drive();
    game.EndDrive();
    EXPECT_TRUE(game.Sees("Rewards/Dot"));
    game.Tap("Rewards").AwaitSight("Claim Now");
    game.Tap("Day 2/Stack/rewards.claim");
    game.Await("the grant", [] { return SavedData::TryGetPlayerData()->keys == 1; });
    EXPECT_EQ(Coins(), 1500);
}

}  // namespace
