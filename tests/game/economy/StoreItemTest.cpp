/*
 * Checks what store buttons charge, pay out and refuse, and how the daily limits on rewarded ads
 * count and reset. AddItem builds a button with its labels and collects its failure messages in a
 * shared list, while balances are read and set directly in the save. A free item shows its ad
 * through FakeAds, which holds the callback until the test calls Finish, so a test can act while
 * an ad is under way. Counts, dates and limit times live in Preferences under keys ending in the
 * item's id, which lets tests plant or inspect them. Time moves through Clock, and frames must run
 * before buttons and labels follow.
 */
#include <gmock/gmock.h>

#include "engine/core/Clock.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Ui.h"
#include "game/common/EventHandler.h"
#include "game/common/clock/SecureTime.h"
#include "game/common/clock/UtcTimerFetch.h"
#include "game/economy/crates/ContaineManager.h"
#include "game/economy/store/IAPAdLimitTester.h"
#include "game/economy/store/IAPItemButton.h"
#include "game/economy/store/StoreAdButtons.h"
#include "game/economy/store/StoreManager.h"
#include "game/playerdata/DataHandler.h"
#include "game/services/ads/AdLabelOverlay.h"
#include "game/services/ads/IAdService.h"
#include "support/EngineTest.h"
#include "support/TestClock.h"
#include "support/TimeServers.h"

namespace {

using SKV::IAP::IAPItemButton;
using SKV::IAP::IAPItemData;

/// Rewarded ads that answer when the test says so.
class FakeAds : public Component, public SKV::Ads::IAdService {
public:
    bool ready = true;
    // Set while an ad is waiting for its answer and empty otherwise, so tests also read it to
    // learn whether an ad was shown. It holds one ad; a new one would replace it.
    SKV::Ads::RewardCallback pending;

    bool IsRewardedAvailable() override { return ready; }
    void ShowRewarded(SKV::Ads::RewardCallback onFinished) override { pending = std::move(onFinished); }

    // Empties pending before the callback runs, so an ad requested from within the callback is
    // kept. An ad has to be pending.
    void Finish(bool earned) { std::exchange(pending, {})(earned); }
};

// The id becomes part of the keys in Preferences, so a second button built from this item
// continues the count of the first.
const IAPItemData kFreeGold{.itemId = "free_gold", .isFreeItem = true, .goldAmount = 10};

class StoreItem : public EngineTest {
protected:
    StoreItem() {
        // The starting balances that the expected values in the tests are worked out from.
        Progress().gold = 500;
        Progress().keys = 20;
    }

    IAPItemButton& AddItem(IAPItemData item, int limit = 10) {
        const BuildScope scope;
        auto& canvas = ui::ScreenCanvas("Canvas");
        // Takes the id for the button's name before the item is moved from, two lines below.
        auto& button = ui::Button(canvas, item.itemId);
        // Inside this function, store is the button's component and hides the fixture's
        // DataHandler of the same name.
        auto& store = button.GetObject().Add<IAPItemButton>();
        store.iapItem = std::move(item);
        store.dailyAdLimit = limit;
        store.adCounterText = ui::Label(canvas, "").Named("Counter");
        store.countdownTimerText = ui::Label(canvas, "").Named("Countdown");
        store.resetCountdownPanel = ui::Group(canvas, "Countdown Panel").GetObject();
        store.OnPurchaseFailed.Add(
            store, [this](const IAPItemData&, const std::string& message) { failures.push_back(message); });
        return store;
    }

    // A failed ASSERT leaves just this helper, and the calling test goes on. It also needs the
    // helper to return void.
    void WatchAd(IAPItemButton& item, bool earned = true) {
        item.OnButtonClicked();
        ASSERT_TRUE(ads.pending) << "no ad was shown";
        ads.Finish(earned);
    }

    PlayerData& Progress() { return store.inGameData->playerData; }

    DataHandler& store = scene::NewManager<DataHandler>();
    FakeAds& ads = scene::NewObject("Ads").Add<FakeAds>();
    std::vector<std::string> failures;
};

TEST_F(StoreItem, GoldPaysOnlyTheFourAmountsAndRefusesOtherItemsBeforeCharging) {
    // An opener is present, so the gold crate below is not refused for lack of one.
    ContaineManager& crates = scene::NewObject("Crates").Add<ContaineManager>();
    crates.config =
        ContainerConfig{.withoutRarityGroups = {{.type = ContainerRewardType::Keys, .minAmount = 1, .maxAmount = 1}}};
    // Each price is within the 500 gold and 20 keys, so a shortage cannot be the reason for a
    // refusal.
    const IAPItemData refused[] = {
        {.itemId = "gold_crate", .purchasableWithGold = true, .goldCost = 100, .isCrate = true},
        {.itemId = "gold_car", .purchasableWithGold = true, .goldCost = 100, .isCar = true, .carID = 3},
        {.itemId = "gold_plate", .purchasableWithGold = true, .goldCost = 100, .isPlate = true, .plateID = 1},
        {.itemId = "key_car", .purchasableWithKey = true, .keyCost = 2, .isCar = true, .carID = 3},
        {.itemId = "key_plate", .purchasableWithKey = true, .keyCost = 2, .isPlate = true, .plateID = 1}};
    for (const IAPItemData& item : refused) AddItem(item).OnButtonClicked();
    EXPECT_THAT(failures, testing::Each(testing::Eq("Invalid purchase configuration")));
    // Each also accepts an empty list, so the count is needed to show that every item failed.
    EXPECT_EQ(failures.size(), std::size(refused));
    EXPECT_EQ(LogWatcher::Count("Nothing was charged."), std::ssize(refused));
    EXPECT_EQ(Progress().gold, 500);
    EXPECT_EQ(Progress().keys, 20);
    EXPECT_EQ(Progress().playerStats.goldSpent, 0);

    AddItem({.itemId = "coins", .purchasableWithGold = true, .goldCost = 120, .coinsAmount = 9000, .keysAmount = 1})
        .OnButtonClicked();
    // 500 - 120 = 380 gold and 20 + 1 = 21 keys. The charge and all the amounts go into a single
    // commit.
    EXPECT_EQ(Progress().gold, 380);
    EXPECT_EQ(Progress().coins, 9000);
    EXPECT_EQ(Progress().keys, 21);
    EXPECT_EQ(Progress().playerStats.goldSpent, 120);
    EXPECT_EQ(LogWatcher::Count("Progress mutation committed: store-gold-purchase"), 1);
}

TEST_F(StoreItem, AKeyCrateNeedsAnOpenerAndTenCratesOpenTen) {
    const IAPItemData ten{
        .itemId = "ten", .purchasableWithKey = true, .keyCost = 10, .isCrate = true, .TenCrate = true};
    IAPItemButton& item = AddItem(ten);
    // There is no crate manager yet, so the click must fail before it takes any keys.
    item.OnButtonClicked();
    EXPECT_THAT(failures, testing::ElementsAre("Invalid purchase configuration"));
    EXPECT_EQ(Progress().keys, 20);

    ContaineManager& crates = scene::NewObject("Crates").Add<ContaineManager>();
    crates.config = ContainerConfig{
        .withoutRarityGroups = {{.type = ContainerRewardType::Coins, .minAmount = 100, .maxAmount = 100}}};
    // The same button works now that an opener exists: 20 - 10 keys, and ten crates of exactly 100
    // coins each.
    item.OnButtonClicked();
    EXPECT_EQ(Progress().keys, 10);
    EXPECT_EQ(Progress().coins, 1000);
    EXPECT_EQ(LogWatcher::Count("Progress mutation committed: store-key-purchase"), 1);
}

TEST_F(StoreItem, ShortOfGoldOpensTheGoldTabAndShortOfKeysDisables) {
    StoreManager* window = nullptr;
    {
        const BuildScope scope;
        auto& canvas = ui::ScreenCanvas("Store");
        window = &canvas.GetObject().Add<StoreManager>();
        // The gold tab starts hidden and the coin tab visible, so a switch between them shows in
        // both.
        window->goldContents = ui::Group(canvas, "Gold").Hidden().GetObject();
        window->coinContents = ui::Group(canvas, "Coins").GetObject();
    }
    Progress().gold = 50;
    IAPItemButton& gold = AddItem({.itemId = "pack", .purchasableWithGold = true, .goldCost = 100, .coinsAmount = 1});
    IAPItemButton& keys = AddItem({.itemId = "box", .purchasableWithKey = true, .keyCost = 30, .keysAmount = 1});
    Step();
    // Short of gold, the button stays usable because a click leads to the gold tab. The key button
    // has no such way out and is disabled.
    EXPECT_TRUE(gold.button->interactable);
    EXPECT_FALSE(keys.button->interactable);

    gold.OnButtonClicked();
    EXPECT_THAT(failures, testing::ElementsAre("Not enough gold! Need 100 gold"));
    EXPECT_TRUE(window->goldContents->IsActive());
    EXPECT_FALSE(window->coinContents->IsActive());
    EXPECT_EQ(Progress().gold, 50);
    EXPECT_EQ(Progress().coins, 0);
    // The key flow checks the balance itself too, not only by its disabled button.
    keys.OnButtonClicked();
    EXPECT_EQ(failures.back(), "Not enough key! Need 30 key");
    EXPECT_EQ(Progress().keys, 20);

    // Exactly the price is enough. The button notices the new balance within the 0.6 seconds,
    // without a click.
    Progress().keys = 30;
    RunFor(0.6);
    EXPECT_TRUE(keys.button->interactable);
}

TEST_F(StoreItem, GoldBuysKeysWhileItLastsAndCommitsEachExchange) {
    auto& exchange = scene::NewObject("Exchange").Add<GameStoreManager>();
    Progress().gold = 150;
    Progress().keys = 0;
    // At 100 gold a key, 150 pays for the first call and leaves 50, so the second is refused and
    // commits nothing.
    exchange.BuyKeys_Single();
    exchange.BuyKeys_Single();
    EXPECT_EQ(Progress().gold, 50);
    EXPECT_EQ(Progress().keys, 1);
    EXPECT_EQ(LogWatcher::Count("Exchange success: -100 Gold, +1 Keys | keys=1"), 1);
    EXPECT_EQ(LogWatcher::Count("Not enough Gold. Need 100, have 50"), 1);
    EXPECT_EQ(LogWatcher::Count("Progress mutation committed: store-currency-purchase"), 1);

    store.GetObject().Destroy();
    // With the save's manager gone, the balance reads as zero and the exchange is refused instead
    // of throwing.
    EXPECT_NO_THROW(exchange.BuyKeys_Ten());
    EXPECT_EQ(LogWatcher::Count("Not enough Gold. Need 1000, have 0"), 1);
}

TEST_F(StoreItem, BalancesStopAtTheLimitOfInt) {
    Progress().gold = std::numeric_limits<int>::max() - 5;
    Progress().coins = std::numeric_limits<int>::max() - 5;
    Progress().playerStats.goldSpent = std::numeric_limits<int>::max() - 5;
    // The gold would come to the limit - 5 - 10 + 100, which is 85 too many for an int. Coins
    // would pass the limit by 95 and gold spent by 5, and each has to stop at the maximum.
    AddItem({.itemId = "pack", .purchasableWithGold = true, .goldCost = 10, .goldAmount = 100, .coinsAmount = 100})
        .OnButtonClicked();
    EXPECT_EQ(Progress().gold, std::numeric_limits<int>::max());
    EXPECT_EQ(Progress().coins, std::numeric_limits<int>::max());
    EXPECT_EQ(Progress().playerStats.goldSpent, std::numeric_limits<int>::max());
}

TEST_F(StoreItem, AFreeItemPaysOnlyForAnAdWatchedToTheEnd) {
    IAPItemButton& item = AddItem(kFreeGold);
    Step();
    // An ad broken off early uses up none of the day's ads.
    WatchAd(item, false);
    EXPECT_THAT(failures, testing::ElementsAre("Please watch the complete ad to earn reward"));
    EXPECT_EQ(item.GetDailyAdsWatched(), 0);
    EXPECT_EQ(Progress().gold, 500);

    WatchAd(item);
    EXPECT_EQ(item.GetDailyAdsWatched(), 1);
    EXPECT_EQ(Progress().gold, 510);
    EXPECT_EQ(item.adCounterText->GetText(), "1/10");

    item.GetObject().Destroy();  // The answer of an ad whose button is gone is dropped.
    IAPItemButton& again = AddItem(kFreeGold);
    // The button is destroyed while its ad is under way, so the later answer finds no one to pay
    // and gold stays at 510.
    again.OnButtonClicked();
    again.GetObject().Destroy();
    Step();
    ads.Finish(true);
    EXPECT_EQ(Progress().gold, 510);
}

TEST_F(StoreItem, WithoutAReadyAdAFreeItemShowsTheNoticeAndCountsNothing) {
    IAPItemButton& item = AddItem(kFreeGold);
    Step();
    ads.ready = false;
    item.OnButtonClicked();
    EXPECT_FALSE(ads.pending);
    EXPECT_TRUE(SKV::Ads::AdLabelOverlay::IsAnyShowing());
    RunFor(1.6);
    // The failure is read after the notice has been dismissed.
    Tap("ContinueButton");
    EXPECT_THAT(failures, testing::ElementsAre("Ad is loading. Please try again in a moment."));
    EXPECT_EQ(item.GetDailyAdsWatched(), 0);
    // The item must be free for another try, although no ad ever answered.
    EXPECT_FALSE(item.isProcessing);
}

TEST_F(StoreItem, AFreeItemAtItsLimitCountsDownAndResetsADayLater) {
    Clock::SetUtcTicks(DateTime::Parse("2027-03-17T09:00:00Z")->ticks);  // far from a change of date
    IAPItemButton& item = AddItem(kFreeGold, 2);
    Step();
    WatchAd(item);
    WatchAd(item);
    EXPECT_FALSE(item.button->interactable);
    EXPECT_TRUE(item.resetCountdownPanel->IsActive());
    Clock::Advance(90);
    RunFor(1.1);
    // 24 hours less 90 seconds is 23:58:30, and the run of 1.1 seconds takes off one or two more.
    EXPECT_THAT(item.countdownTimerText->GetText(), testing::MatchesRegex("23:58:2[89]"));

    item.OnButtonClicked();  // at the limit: the notice, and no ad
    EXPECT_FALSE(ads.pending);

    Clock::Advance(24 * 3600);
    RunFor(1.1);
    EXPECT_EQ(item.GetDailyAdsWatched(), 0);
    EXPECT_FALSE(item.resetCountdownPanel->IsActive());
    EXPECT_TRUE(item.button->interactable);
}

TEST_F(StoreItem, AFreeItemsCountStartsAgainAtMidnightUtcInEveryZone) {
    // A limit of 3 is never reached here, so the 24-hour countdown plays no part and only the date
    // can reset the count.
    IAPItemButton& item = AddItem(kFreeGold, 3);
    for (const char* zone : {"UTC", "Asia/Riyadh"}) {
        const TestClock::InZone in(zone);
        Clock::SetUtcTicks(DateTime::Parse("2027-01-31T20:59:50Z")->ticks);  // 10 s before midnight in Riyadh
        Step();
        WatchAd(item);
        EXPECT_EQ(item.GetDailyAdsWatched(), 1) << zone;
        // 21:00:10 UTC: a new day in Riyadh but not in UTC, so the count must stay.
        Clock::Advance(20);
        RunFor(1.1);
        EXPECT_EQ(item.GetDailyAdsWatched(), 1) << zone;
        Clock::SetUtcTicks(DateTime::Parse("2027-01-31T23:59:50Z")->ticks);
        RunFor(1.1);
        EXPECT_EQ(item.GetDailyAdsWatched(), 1) << zone;
        // Now past midnight in UTC, which clears the count in both zones.
        Clock::Advance(20);
        RunFor(1.1);
        EXPECT_EQ(item.GetDailyAdsWatched(), 0) << zone;
    }
}

TEST_F(StoreItem, TheAdButtonsLimitStartsAgainAtMidnightUtcInEveryZone) {
    auto& buttons = scene::NewObject("Ad Buttons").Add<SKV::Ads::StoreAdButtons>();
    const auto at = [](const char* instant) { Clock::SetUtcTicks(DateTime::Parse(instant)->ticks); };
    for (const char* zone : {"UTC", "Asia/Riyadh"}) {
        const TestClock::InZone in(zone);
        at("2027-01-31T20:59:50Z");  // 10 s before midnight in Riyadh
        // Makes sure that each round begins at zero on this date before the count is filled up.
        ASSERT_EQ(buttons.GetDailyAdsWatched(), 0) << zone;
        Preferences::SetInt("STORE_DAILY_ADS_COUNT", buttons.dailyAdLimit);  // the day's ten ads
        // No frames run in this test, so the getter itself has to notice a change of day.
        Clock::Advance(20);
        EXPECT_EQ(buttons.GetDailyAdsWatched(), buttons.dailyAdLimit) << zone;
        at("2027-01-31T23:59:50Z");
        EXPECT_EQ(buttons.GetDailyAdsWatched(), buttons.dailyAdLimit) << zone;
        Clock::Advance(20);
        EXPECT_EQ(buttons.GetDailyAdsWatched(), 0) << zone;
    }
}

TEST_F(StoreItem, OnceTheTimeIsTrustedMovingTheDeviceClockResetsNothing) {
    const TimeServers servers({TimeServers::ReplyAt({0xEB, 0x1F, 0x04, 0x00, 0x40, 0, 0, 0})});
    scene::NewObject("Clock").Add<UtcTimerFetch>();
    // The trusted time has to be there before the ad is watched, or the count would be dated by
    // the device clock.
    Await("the time", SecureTime::IsInitialized);
    IAPItemButton& item = AddItem(kFreeGold, 1);
    Step();
    WatchAd(item);
    // Two days ahead would pass both the next midnight and the 24-hour wait if the device clock
    // were believed.
    Clock::SetUtcTicks(DateTime::UtcNow().AddDays(2).ticks);
    RunFor(1.1);
    EXPECT_EQ(item.GetDailyAdsWatched(), 1);
    EXPECT_FALSE(item.button->interactable);
}

TEST_F(StoreItem, JunkInTheLimitPreferencesCountsAsAbsent) {
    Preferences::SetString("IAP_ITEM_ADS_COUNT_free_gold", "many");
    Preferences::SetString("IAP_ITEM_LAST_AD_DATE_free_gold", "yesterday");
    // More digits than a 64-bit integer can hold.
    Preferences::SetString("IAP_LIMIT_REACHED_TS_free_gold", "99999999999999999999");
    IAPItemButton& item = AddItem(kFreeGold);
    Step();
    EXPECT_EQ(item.GetDailyAdsWatched(), 0);
    EXPECT_TRUE(item.button->interactable);

    // A negative count must read as zero, since it would otherwise allow more ads than the limit.
    Preferences::SetInt("IAP_ITEM_ADS_COUNT_free_gold", -7);
    // One tick past the largest time that DateTime accepts, although the number itself can be
    // read.
    Preferences::SetString("IAP_LIMIT_REACHED_TS_free_gold", std::to_string(DateTime::kMaxTicks + 1));
    EXPECT_EQ(item.GetDailyAdsWatched(), 0);
    EXPECT_EQ(LogWatcher::Count("Invalid limit-reached ticks for free_gold"), 1);
    // The bad entry is removed as it is read, so it cannot hold the item back later.
    EXPECT_FALSE(Preferences::Has("IAP_LIMIT_REACHED_TS_free_gold"));
}

TEST_F(StoreItem, TheStoreDotStaysLitWhileAnyFreeItemCanBeWatched) {
    std::vector<bool> raised;
    EventHandler::OnStoreVideoChanged.Add(ads, [&raised](bool ready) { raised.push_back(ready); });
    IAPItemButton& spent = AddItem({.itemId = "spent", .isFreeItem = true, .goldAmount = 1}, 1);
    IAPItemButton& fresh = AddItem({.itemId = "fresh", .isFreeItem = true, .goldAmount = 1});
    Step();
    WatchAd(spent);
    spent.UpdateUI();  // refreshed last, at its limit
    // back() may not be called on an empty vector.
    ASSERT_FALSE(raised.empty());
    // The spent button reports last, yet the event has to speak for all the free items, and the
    // fresh one can still be watched.
    EXPECT_TRUE(raised.back());

    ads.ready = false;
    fresh.UpdateUI();
    EXPECT_FALSE(raised.back());
}

TEST_F(StoreItem, TheLimitTesterActsOnceAsEachSwitchTurnsOn) {
    IAPItemButton& item = AddItem(kFreeGold);
    item.enableTestingMode = true;
    auto& tester = scene::NewObject("Tester").Add<SKV::IAP::IAPAdLimitTester>();
    // The tester acts on this button, and its switches are plain fields looked at as frames run.
    tester.target = item;
    Step();
    EXPECT_EQ(item.GetDailyAdsWatched(), 0) << "an unset count is not applied";

    tester.setAdCount = 3;
    Step();
    EXPECT_EQ(item.GetDailyAdsWatched(), 3);
    tester.addOneAd = true;
    // The switch stays on for three frames but adds one ad: 3 + 1 = 4. The tester's own count
    // field follows.
    Step(3);
    EXPECT_EQ(item.GetDailyAdsWatched(), 4) << "a switch held on acts once";
    EXPECT_EQ(tester.setAdCount, 4);
    tester.addOneAd = false;
    tester.setToLimit = true;
    Step();
    EXPECT_EQ(item.GetDailyAdsWatched(), 10);
    EXPECT_FALSE(item.CanWatchNow());
    tester.simulate24Hours = true;
    Step();
    // The simulated day is an offset in hours kept in Preferences; the clock itself does not move.
    EXPECT_EQ(Preferences::GetInt("IAP_TEST_TIME_OFFSET_HOURS"), 24);
    // setToLimit and simulate24Hours are still on here. If they acted again, the count and the
    // offset would not stay at zero.
    tester.resetLimit = true;
    Step();
    EXPECT_EQ(item.GetDailyAdsWatched(), 0);
    EXPECT_EQ(Preferences::GetInt("IAP_TEST_TIME_OFFSET_HOURS"), 0);
    for (const char* line :
         {"Set ad count to: 3", "Set ad count to limit (10/10)", "Simulated 24 hours passing", "Reset ad limit"}) {
        EXPECT_EQ(LogWatcher::Count(std::string("[IAPAdLimitTester] ") + line), 1) << line;
    }

    // Outside the button's test mode the tester changes nothing.
    item.enableTestingMode = false;
    // The stored flag is cleared along with the field, so that neither leaves test mode on.
    Preferences::SetInt("IAP_TEST_MODE_ENABLED", 0);
    tester.setAdCount = 6;
    Step();
    EXPECT_EQ(item.GetDailyAdsWatched(), 0);
    EXPECT_EQ(LogWatcher::Count("[IAPItemButton] Testing mode is not enabled!"), 1);
}

}  // namespace
