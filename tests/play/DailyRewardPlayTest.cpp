#include <gmock/gmock.h>

#include "engine/core/Clock.h"
#include "engine/platform/Desktop.h"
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
    game.RunFor(1);
    if (game.Sees("Later")) game.Tap("Later");  // the day's free rental
    game.Drive();
    game.EndDrive();
    if (game.Sees("Later")) game.Tap("Later");
    EXPECT_TRUE(game.Sees("Rewards/Dot"));
    game.Tap("Rewards").AwaitSight("Claim Now");
    game.Tap("Day 2/Stack/rewards.claim");
    game.Await("the grant", [] { return SavedData::TryGetPlayerData()->keys == 1; });
}

}  // namespace

namespace {

int Gold() {
    return SavedData::TryGetPlayerData()->gold;
}

TEST(DailyRewardPlay, TheCalendarOpensItselfOnceARunAndTheLinkOpensIt) {
    GameDriver game;
    game.Restart();
    game.SignInAsGuest();
    game.AwaitSight("Welcome Gift");
    game.Await("the seven-day reward's load", [&] { return !game.Sees("Wait Popup"); });
    game.Tap("Take Gift");
    EXPECT_EQ(Gold(), 500);
    game.Tap("Claim Day");
    EXPECT_EQ(Coins(), 1100);
    game.Tap("Rewards Window/Close");
    if (game.Sees("New Car Popup")) game.Tap("New Car Popup/Close");

    game.Drive();
    game.EndDrive();
    EXPECT_FALSE(game.Sees("Rewards Window"));

    Clock::Advance(24 * 3600);
    platform::OnLinkActivated().Raise("skarvel://ramadan");
    game.AwaitSight("Claim Day");
    game.Await("the seven-day reward's load", [&] { return !game.Sees("Wait Popup"); });
    EXPECT_FALSE(game.Sees("Welcome Gift"));
    game.RunFor(1.1);  // the calendar looks at the clock once a second
    const int gold = Gold();
    game.Tap("Claim Day");
    EXPECT_EQ(Gold(), gold + 11);
}

}  // namespace
