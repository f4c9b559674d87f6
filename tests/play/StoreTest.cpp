/*
 * Plays the store from end to end the way a player would: each test starts the game in the garage,
 * often with a chosen balance, taps buttons by name and compares what the screen shows with the
 * saved player data. A restart shows what was really kept, a clock jump stands in for hours or a
 * day, and a replaced random source or crate config fixes a reward. Order matters within a test,
 * because later sums build on earlier ones and popups are closed before the next button is tapped.
 */
#include <gmock/gmock.h>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Text.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scene.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/economy/crates/ContaineManager.h"
#include "game/economy/crates/ContainerRandomizer.h"
#include "game/economy/rental/DailyRentPopupController.h"
#include "game/economy/store/OfferImageRotator.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/SavedData.h"
#include "game/playerdata/envelope/SaveEnvelopeV2.h"
#include "net/backend/Client.h"
#include "support/GameDriver.h"
#include "support/LogWatcher.h"
#include "support/StreetDriving.h"
#include "support/TestBackend.h"

namespace {

using testing::Contains;
using testing::HasSubstr;

// Gives a reference to the live record, not a snapshot, so a value needed for a later comparison
// has to be copied first.
const PlayerData& Progress() {
    return SavedData::PlayerData();
}

/// Drifts on the lot for `seconds`, ends the drive and collects its results.
int DriftAndCollect(GameDriver& game, double seconds) {
    // Read before the drive, so that the difference returned at the end is only what this drive
    // and its claimed results added.
    const int before = Progress().WholeXP();
    game.Drive("mode.solo", "OthaimAlSali");
    game.AwaitSight("Gas");
    street::DriveInto(game, street::kLotEntry);
    street::CircleDrift(game, seconds);
    // The keys held for circling are let go before the menus, so that none is still down when the
    // car is next driven.
    input::feed::ReleaseAll();
    game.Tap("pause").Tap("pause.end").AwaitSight("Results").RunFor(6);
    game.Tap("Claim").Tap("Continue");
    // Seeing Play is not enough: the wait goes on until the loading overlay has gone as well.
    game.Await("the garage", [&] { return game.Sees("Play") && !game.Sees("Loading Overlay"); });
    return Progress().WholeXP() - before;
}

// The gold runs on from step to step: 5 after the first level, 55 after the gold ad, 105 after two
// views of the big offer, and 5 again once a key is bought for 100. Changing one price or reward
// therefore moves the later expectations too.
TEST(Store, ADriftReachesLevelOneAndTheStorePaysForAKeyAndACrateThatOutlastARestart) {
    GameDriver game;
    game.StartInGarage();
    const int xp = DriftAndCollect(game, 45);
    std::printf("A drift of 45 s earned %d XP\n", xp);
    game.AwaitSight("Level Up");
    EXPECT_EQ(Progress().currentLevel, 1);
    EXPECT_EQ(game.TextOf("Level Up/Next Level"), "1");
    EXPECT_EQ(Progress().gold, 5);
    game.Tap("Level Up/Close");
    // The invitation is not certain to come here, so it is closed only if it shows; the top bar is
    // read after that.
    if (game.Sees("Social Invitation")) game.Tap("Social Invitation/Close");
    EXPECT_EQ(game.TextOf("Top Bar/Gold"), "5");

    game.Tap("Store");
    game.WatchAdFrom("Gold Ad/store.ad_watch");
    EXPECT_EQ(Progress().gold, 55);
    EXPECT_EQ(game.TextOf("Ad Counter"), "1/10");
    EXPECT_FALSE(game.CanTap("Gold Ad/store.ad_watch"));  // cooling down
    game.WatchAdFrom("free_gold_big");
    game.WatchAdFrom("free_gold_big");
    EXPECT_EQ(Progress().gold, 105);

    game.Tap("store.tab.crates");
    EXPECT_FALSE(game.CanTap("crate_one"));  // no key yet
    game.Tap("Key/store.exchange_buy");
    EXPECT_EQ(Progress().keys, 1);
    EXPECT_EQ(Progress().gold, 5);
    game.RunFor(0.6);                                        // the crate follows the balance twice a second
    ContainerRandomizer::ReplaceSource([] { return 0.0; });  // the first reward, coins, at its least
    game.Tap("crate_one").AwaitSight("Crate Popup");
    // The fixed draw is taken out as soon as the crate is open, so that it does not decide later
    // draws.
    ContainerRandomizer::ReplaceSource({});
    // The key balance is out of sight while the crate popup is open and comes back once it is
    // closed.
    EXPECT_FALSE(game.Sees("Top Bar/Keys"));
    game.Tap("Crate Popup/Close");
    EXPECT_TRUE(game.Sees("Top Bar/Keys"));
    // A copy on purpose: a reference would follow the live data through the restart, and the
    // comparison below would prove nothing.
    const PlayerData after = Progress();
    EXPECT_EQ(after.keys, 0);
    // Ten seconds give the save time to reach the backend. The cloud copy is then read before the
    // restart, so it holds what this run sent, not what the next launch might send.
    game.RunFor(10);
    const std::string cloud = GameDriver::CloudSave();

    game.Restart();
    game.StartInGarage();
    EXPECT_EQ(Progress().coins, after.coins);
    EXPECT_EQ(Progress().gold, 5);
    EXPECT_EQ(Progress().keys, 0);
    EXPECT_EQ(Progress().currentLevel, 1);
    EXPECT_THAT(cloud, HasSubstr(R"("coins":)" + std::to_string(after.coins)));
    EXPECT_THAT(cloud, HasSubstr(R"("currentLevel":1)"));
}

TEST(Store, TenCratesFromTheCratesTabShowTheirSummary) {
    GameDriver game;
    // Nine keys are enough for the ten crates, and all nine are spent: whatever is left afterwards
    // must equal the keys that the crates themselves paid out.
    game.StartInGarage({.coins = 0, .keys = 9});
    game.Tap("Store").Tap("store.tab.crates").Tap("crate_ten").AwaitSight("Crate Popup");
    // Reads the amount on a summary line, or 0 when the line is not shown. The commas go first,
    // because std::stoi stops at one: "1,250" would otherwise read as 1.
    const auto shown = [&](const char* line) {
        const std::string path = std::string("Crate Popup/") + line;
        return game.Sees(path) ? std::stoi(Text::Replace(game.TextOf(path + "/Amount"), ",", "")) : 0;
    };
    EXPECT_EQ(Progress().keys, shown("Keys Line"));
    EXPECT_EQ(Progress().coins, shown("Coins Line"));
    // The draw is left random here, so the test asks only that something was won, of whichever
    // kind.
    EXPECT_GT(shown("Coins Line") + shown("Gold Line") + shown("Keys Line") + shown("Cars Line"), 0);
    game.Tap("Crate Popup/Close");
}

TEST(Store, ACrateCarIsOwnedForGoodAndOutlastsItsRental) {
    GameDriver game;
    // The gold is for the rental and the key for the crate, so the same car is first rented and
    // then won.
    game.StartInGarage({.gold = 60, .keys = 1});
    game.Tap("Cars").Tap("car slot 3").Tap("Rent With Gold").AwaitSight("Rented");
    game.Tap("Back");
    // With a single reward in the config, whose least and greatest amounts are both 1, the crate
    // can only give car 3, the one just rented.
    ContaineManager::Find()->config = ContainerConfig{
        .withoutRarityGroups = {{.type = ContainerRewardType::Car, .minAmount = 1, .maxAmount = 1, .carId = 3}}};
    game.Tap("Store").Tap("store.tab.crates").Tap("crate_one").AwaitSight("Crate Popup/Cars Line");
    game.Tap("Crate Popup/Close");
    EXPECT_THAT(Progress().unlockedCars, Contains(3));

    game.Restart();
    game.StartInGarage();
    EXPECT_THAT(Progress().unlockedCars, Contains(3));
    // An hour and a second pass on the clock, and the short run after it lets the game act on the
    // expired rental. The car must stay, since it is owned by now.
    Clock::Advance(3601);
    game.RunFor(1.5);
    EXPECT_THAT(Progress().unlockedCars, Contains(3));
}

TEST(Store, OfflineEveryItemShowsTheConnectionPopupAndChargesNothing) {
    GameDriver game;
    game.StartInGarage({.gold = 500, .keys = 5});
    game.Tap("Store");
    // Waiting for the ad first makes sure that the refusal below comes from the lost connection
    // and not from an ad that had yet to load.
    game.Await("a ready ad", [&] { return game.CanTap("free_gold_small"); });
    platform::SimulateOffline(true);
    // Taps the item, expects the popup and closes it again, so that the next item can be reached.
    // The item's name is added to a failure message.
    const auto refused = [&](const char* item) {
        game.Tap(item);
        EXPECT_TRUE(game.Sees("Generic Popup")) << item;
        game.Tap("Generic Popup/common.ok");
    };
    refused("free_gold_small");
    game.Tap("store.tab.coins");
    refused("coins_pack_small");
    game.Tap("store.tab.crates");
    refused("crate_one");
    platform::SimulateOffline(false);
    // Exact balances show both sides: nothing was charged, and the refused ad and coin pack paid
    // nothing either.
    EXPECT_EQ(Progress().gold, 500);
    EXPECT_EQ(Progress().keys, 5);
    EXPECT_EQ(Progress().coins, 0);
}

TEST(Store, TheAdButtonsCoolDownApartAndShareADailyLimit) {
    GameDriver game;
    Clock::SetUtcTicks(DateTime::Parse("2027-03-17T09:00:00Z")->ticks);  // the hour and a half of ads stays in one day
    game.StartInGarage({.coins = 0, .gold = 0});
    game.Tap("Store").Tap("store.tab.coins");
    game.WatchAdFrom("Coins Ad/store.ad_watch");
    EXPECT_EQ(Progress().coins, 1000);
    EXPECT_FALSE(game.CanTap("Coins Ad/store.ad_watch"));
    EXPECT_TRUE(game.Sees("Coins Ad/Unavailable"));
    // The coins ad has just gone into its cooldown, yet the gold ad can still be started: the two
    // cool down apart.
    game.Tap("store.tab.gold");
    game.Tap("Gold Ad/store.ad_watch");
    game.WatchAd(false);  // left early: nothing paid, counted or cooled
    EXPECT_EQ(Progress().gold, 0);
    EXPECT_EQ(game.TextOf("Ad Counter"), "1/10");
    game.WatchAdFrom("Gold Ad/store.ad_watch");
    EXPECT_EQ(Progress().gold, 50);

    // Two ads have counted so far, one for coins and one for gold, so the loop supplies the third
    // to the tenth. Odd numbers go to gold and even ones to coins, with 600 s before each for the
    // cooldowns to pass.
    for (int ad = 3; ad <= 10; ++ad) {
        game.RunFor(600);
        const bool coins = ad % 2 == 0;
        const char* tab = coins ? "store.tab.coins" : "store.tab.gold";
        // The tab is tapped only if it takes a tap; at ad 3, for one, the gold tab is open
        // already.
        if (game.CanTap(tab)) game.Tap(tab);
        game.WatchAdFrom(coins ? "Coins Ad/store.ad_watch" : "Gold Ad/store.ad_watch");
    }
    game.Tap("store.tab.gold");
    EXPECT_EQ(game.TextOf("Ad Counter"), "10/10");
    EXPECT_TRUE(game.Sees("Resets"));
    // The last gold ad was the ninth, so its cooldown is long over after this wait, and only the
    // daily limit can still hold the button back.
    game.RunFor(600);
    EXPECT_FALSE(game.CanTap("Gold Ad/store.ad_watch"));

    // A full day later the count starts again from zero, and the second of running lets the screen
    // catch up.
    Clock::Advance(24 * 3600);
    game.RunFor(1);
    EXPECT_EQ(game.TextOf("Ad Counter"), "0/10");
    EXPECT_TRUE(game.CanTap("Gold Ad/store.ad_watch"));
}

TEST(Store, WithoutAdsTheVideoOffersSayThatNoneCanBeWatched) {
    GameDriver game;
    // The value is JSON, hence the inner quotes. It has to be set before the game is started in
    // the garage.
    game.settings["standInAds"] = R"("none")";
    game.StartInGarage();
    game.Tap("Store");
    game.AwaitSight("Gold Ad/Unavailable");
    EXPECT_FALSE(game.CanTap("Gold Ad/store.ad_watch"));
    EXPECT_FALSE(game.CanTap("free_gold_small"));
    EXPECT_FALSE(game.Sees("Store/Dot"));
}

TEST(Store, ASaveBeyondTheLevelTableOpensTheGarageAsTheLastLevel) {
    GameDriver game;
    game.StartInGarage();
    SavedData::PlayerData().currentLevel = 1'000;
    // Three billion is more than an int can hold (2,147,483,647), so WholeXP has to stop at the
    // greatest int instead of converting the float as it is.
    SavedData::PlayerData().XP = 3e9f;
    // The odd values are written to the save first, so that the next launch has to load them.
    DataHandler::Instance()->SaveData();
    game.StartInGarage();  // launches the game again
    EXPECT_GE(LogWatcher::Count("Max Level Reached"), 1);
    EXPECT_EQ(SavedData::PlayerData().WholeXP(), std::numeric_limits<int>::max());
    game.Tap("Cars").ScrollTo("car slot 26").Tap("car slot 26");
    EXPECT_TRUE(game.Sees("Buy"));  // the last level's car is on sale
}

TEST(Store, TheOfferBannerRotatesAndEachSlideOpensItsTab) {
    GameDriver game;
    game.StartInGarage();
    EXPECT_EQ(LogWatcher::Count("Store opened - Tab:"), 0);
    const OfferImageRotator& banner = *scene::Find<OfferImageRotator>();
    ASSERT_EQ(banner.GetOfferCount(), 3);
    // The first name only labels a failure; the second is something to be seen on the tab that the
    // slide should open.
    const std::pair<const char*, const char*> tabs[] = {
        {"Gold Items", "Gold Ad"}, {"Crate Items", "crate_one"}, {"Car Offers", "Car Offer 1"}};
    for (int slide = 0; slide < 3; ++slide) {
        EXPECT_EQ(banner.currentIndex, slide);
        game.Tap("Offer Banner");
        EXPECT_TRUE(game.Sees(tabs[slide].second)) << tabs[slide].first;
        game.Tap("Back");
        // Waits as long as this slide is set to stay, which brings the next one; after the third
        // the index wraps from 2 to 0.
        game.RunFor(banner.offers[slide].displaySeconds);
    }
    EXPECT_EQ(banner.currentIndex, 0);
    EXPECT_EQ(LogWatcher::Count("Store opened - Tab: gold"), 1);  // later openings are tab changes
}

TEST(Store, ADriveThatReachesLevelTwoPutsItsCarOnSale) {
    GameDriver game;
    // With 19 XP the player is still on level 1, and a short drift is enough for level 2. The
    // coins are there so that the price does not stand in the way.
    game.StartInGarage({.coins = 9'000, .xp = 19});
    EXPECT_EQ(Progress().currentLevel, 1);
    game.Tap("Cars").ScrollTo("car slot 10").Tap("car slot 10");
    // The same slot is looked at before the drive, so that Buy appearing later can be put down to
    // the new level.
    EXPECT_FALSE(game.Sees("Buy"));
    game.Tap("Back");
    DriftAndCollect(game, 20);
    game.AwaitSight("Level Up");
    EXPECT_EQ(Progress().currentLevel, 2);
    game.Tap("Level Up/Close")
        .Tap("Cars")
        .ScrollTo("car slot 10")
        .Tap("car slot 10")
        .Tap("Buy")
        .Tap("Confirm Popup/Confirm");
    EXPECT_THAT(Progress().unlockedCars, Contains(10));
}

}  // namespace
