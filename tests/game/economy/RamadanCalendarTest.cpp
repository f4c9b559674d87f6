/*
 * Drives the daily reward calendar with a clock the tests set by hand, and checks when a day
 * opens, what it pays and what is kept in the progress record. Start builds a manager with thirty
 * days of rewards and steps one frame; claims then go through the manager, or through the page's
 * button, into the record and the player data. The record is the shared state: tests edit it
 * before Start, or edit it later and call LoadData where the manager has to read it again. Time
 * moves when a test advances the clock.
 */
#include "engine/core/Clock.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Label.h"
#include "engine/ui/Ui.h"
#include "engine/ui/widgets/Button.h"
#include "game/common/EventHandler.h"
#include "game/economy/ramadan/RamadanRewards.h"
#include "game/playerdata/DataHandler.h"
#include "support/EngineTest.h"
#include "support/LogWatcher.h"
#include "support/TestClock.h"

using namespace RamadanDailyRewardSystem;

namespace {

// Odd days pay gold and even days pay coins, each as much as the day's number. The wallet
// therefore tells which day was paid: 1 gold is day 1 and 2 coins are day 2.
std::shared_ptr<const DailyRewardConfig> ThirtyDays() {
    auto config = std::make_shared<DailyRewardConfig>();
    for (int day = 1; day <= 30; ++day)
        config->rewards.push_back(
            {.day = day, .rewardType = day % 2 ? RewardType::Gold : RewardType::Coins, .amount = day});
    return config;
}

class RamadanCalendar : public EngineTest {
protected:
    RamadanCalendar() { Clock::SetUtcTicks(DateTime::Parse("2031-03-01T10:00:00Z")->ticks); }

    DailyRewardManager& Start() {
        Object& object = scene::NewObject("Calendar");
        auto& calendar = object.Add<DailyRewardManager>();
        calendar.rewardConfig = ThirtyDays();
        calendar.ramadanWelcomePanel = object.AddChild("Welcome");
        calendar.timerText = ui::Label(ui::ScreenCanvas("Canvas"));
        Step();
        return calendar;
    }

    // Follows the store's pointer at each call, so after a test swaps the record this gives the
    // new one.
    ProgressRecord& Record() { return *store.inGameData; }
    PlayerData& Player() { return store.inGameData->playerData; }

    DataHandler& store = scene::NewManager<DataHandler>();
};

// Day 1 is claimed at the fixture's start time. One minute before 24 hours are over the timer
// reads 00h 01m and a claim pays nothing; at the full 24 hours day 2 is open.
TEST_F(RamadanCalendar, ADayOpens24HoursAfterTheLastClaimAndTheLastDayStaysPut) {
    DailyRewardManager& calendar = Start();
    calendar.OnClaimButtonPressed();
    EXPECT_EQ(Player().gold, 1);
    EXPECT_EQ(Record().ramadanClaimedDays, std::vector<int>{1});

    Clock::Advance(24 * 3600 - 60);
    calendar.UpdateTimerUI();
    EXPECT_EQ(calendar.timerText->GetCaption(), Caption("Next reward in 00h 01m"));
    calendar.OnClaimButtonPressed();
    EXPECT_EQ(Player().coins, 0);
    Clock::Advance(60);
    EXPECT_TRUE(calendar.IsRewardAvailable());
    EXPECT_EQ(Record().ramadanCurrentDay, 2);

    Record().ramadanCurrentDay = 30;
    Record().ramadanClaimedDays = {30};
    // The record was edited behind the manager's back, so it has to load the last day before the
    // clock moves on.
    calendar.LoadData();
    Clock::Advance(24 * 3600);
    // Taken before the loop, so the comparison covers the five polls alone. Asking about
    // availability on the last day must not write a save each time.
    const int saves = LogWatcher::Count("Local Save Completed");
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(calendar.IsRewardAvailable());
    EXPECT_EQ(LogWatcher::Count("Local Save Completed"), saves);
    EXPECT_EQ(calendar.CurrentDay(), 30);
}

// The claim falls at 20:30 UTC. One hour later it is past midnight in Riyadh, and four hours later
// in UTC too, so a rule that compared calendar dates would open day 2 much too early.
TEST_F(RamadanCalendar, TheNextDayWaitsItsFull24HoursAcrossMidnightInEveryZone) {
    DailyRewardManager& calendar = Start();
    const DateTime claimed = *DateTime::Parse("2031-03-01T20:30:00Z");  // 23:30 in Riyadh
    for (const char* zone : {"UTC", "Asia/Riyadh"}) {
        const TestClock::InZone in(zone);
        // The pass before this one left day 1 claimed and the clock a day ahead. Both are put back
        // so that each zone starts from the same unclaimed day.
        Record().ramadanCurrentDay = 1;
        Record().ramadanClaimedDays = {};
        Record().ramadanLastClaimTicks = 0;
        Clock::SetUtcTicks(claimed.ticks);
        calendar.OnClaimButtonPressed();
        ASSERT_EQ(Record().ramadanClaimedDays, std::vector<int>{1}) << zone;
        // The last value is one minute short of 24 hours, so advancing by 60 seconds lands exactly
        // on the moment the day opens.
        for (const double hours : {1., 4., 24. - 1. / 60}) {
            Clock::SetUtcTicks(claimed.AddHours(hours).ticks);
            EXPECT_FALSE(calendar.IsRewardAvailable()) << hours << " h after the claim in " << zone;
        }
        Clock::Advance(60);
        EXPECT_TRUE(calendar.IsRewardAvailable()) << zone;
        EXPECT_EQ(calendar.CurrentDay(), 2) << zone;
    }
}

// A saved day is held between 1 and 30: 0 becomes 1 and 45 becomes 30. Claimed entries outside
// that range, here 0 and 31, must not keep day 3 from being claimed.
TEST_F(RamadanCalendar, OddSavedDaysAreReadWithinTheCalendar) {
    const struct {
        int savedDay;
        std::vector<int> claimed;
        int day;
    } cases[] = {{0, {}, 1}, {45, {}, 30}, {3, {0, 31}, 3}};
    DailyRewardManager& calendar = Start();
    for (const auto& [savedDay, claimed, day] : cases) {
        Record().ramadanCurrentDay = savedDay;
        Record().ramadanClaimedDays = claimed;
        calendar.LoadData();
        EXPECT_EQ(calendar.CurrentDay(), day);
        EXPECT_TRUE(calendar.IsRewardAvailable()) << savedDay;
    }
}

TEST_F(RamadanCalendar, ThePageDrawsItsDaysFromTheManagerAndClaimsThroughIt) {
    DailyRewardManager& calendar = Start();
    Object& page = scene::NewObject("Page");
    // Kept inactive until the cards, the button and the stored time are in place, because the page
    // draws itself and checks that time when it becomes active.
    page.SetActive(false);
    auto& view = page.Add<DailyRewardPanelView>();
    std::vector<Object*> open, claimed;
    // Two cards for a calendar of thirty days, so the page has to cope with fewer cards than
    // rewards.
    for (int day = 1; day <= 2; ++day) {
        Object& card = page.AddChild("Day " + std::to_string(day));
        auto& item = card.Add<DailyRewardItemUI>();
        item.rewardCountText = ui::Label(card);
        item.HighlightedImage = open.emplace_back(&card.AddChild("Open"));
        item.claimedImage = claimed.emplace_back(&card.AddChild("Claimed"));
        view.rewardItems.push_back(item);
    }
    view.claimButton = ui::Button(ui::ScreenCanvas("Canvas"), "Claim");
    // Text that can't be read as a time. The page has to remove the key and log it once, and day 1
    // must stay open all the same.
    Preferences::SetString(DailyRewardPanelView::LastClaimKey, "yesterday");
    page.SetActive(true);
    Step();
    EXPECT_EQ(view.rewardItems[1]->rewardCountText->GetCaption(), Caption("2"));
    EXPECT_TRUE(open[0]->IsActiveSelf());
    EXPECT_FALSE(open[1]->IsActiveSelf());
    EXPECT_FALSE(Preferences::Has(DailyRewardPanelView::LastClaimKey));
    EXPECT_EQ(LogWatcher::Count("[DailyRewardPanelView] Stored last claim time is invalid. Resetting."), 1);

    view.claimButton->Click();
    EXPECT_EQ(Player().gold, 1);
    EXPECT_TRUE(claimed[0]->IsActiveSelf());
    EXPECT_FALSE(open[0]->IsActiveSelf());
    EXPECT_FALSE(view.claimButton->interactable);
    // The first click turned the button off, so this one must not reach the manager and the gold
    // stays at 1.
    view.claimButton->Click();
    EXPECT_EQ(Player().gold, 1);

    Clock::Advance(24 * 3600);
    RunFor(1.1);  // the manager looks at the clock once a second, and the page follows it
    EXPECT_TRUE(open[1]->IsActiveSelf());
    EXPECT_TRUE(view.claimButton->interactable);
    EXPECT_EQ(calendar.CurrentDay(), 2);
}

// Day 2 is the missed one: it is neither claimed nor the current day 3. Catching up costs 10 gold,
// so 9 changes nothing, while 10 is spent in full and brings day 2's 2 coins.
TEST_F(RamadanCalendar, AMissedDayCostsGoldThatThePlayerMustHave) {
    // Set before Start, so the manager finds this progress when it first loads.
    Record().ramadanCurrentDay = 3;
    Record().ramadanClaimedDays = {1};
    Player().gold = 9;
    DailyRewardManager& calendar = Start();
    calendar.ClaimMissedReward(2);
    EXPECT_EQ(Player().gold, 9);
    EXPECT_FALSE(calendar.IsClaimed(2));
    Player().gold = 10;
    calendar.ClaimMissedReward(2);
    EXPECT_EQ(Player().gold, 0);
    EXPECT_EQ(Player().coins, 2);
    calendar.ClaimMissedReward(2);
    calendar.ClaimMissedReward(3);  // today's is no missed day
    EXPECT_EQ(Player().coins, 2);
}

// The manager has loaded a record in which nothing is claimed when the store gets another one. If
// it went by what it had loaded, it would pay day 1 and the welcome reward a second time.
TEST_F(RamadanCalendar, AClaimGoesByTheRecordEvenWhenACloudCopyReplacedIt) {
    DailyRewardManager& calendar = Start();
    EXPECT_TRUE(calendar.ramadanWelcomePanel->IsActiveSelf());

    // A separate copy, so changes to it leave the record the manager started with as it was.
    // LoadData is deliberately not called after the swap.
    auto adopted = std::make_shared<ProgressRecord>(*store.inGameData);
    adopted->ramadanClaimedDays = {1};
    adopted->ramadanLastClaimTicks = DateTime::UtcNow().ticks;
    adopted->ramadanWelcomeClaimed = true;
    adopted->playerData.gold = 500;
    store.inGameData = adopted;

    calendar.OnClaimButtonPressed();
    calendar.ClaimTodayReward();
    // The new record says that the welcome reward was taken, so the call pays nothing but still
    // closes the panel.
    calendar.ClaimRamadanWelcomeReward();
    EXPECT_EQ(Player().gold, 500);
    EXPECT_EQ(Record().ramadanClaimedDays, std::vector<int>{1});
    EXPECT_FALSE(calendar.ramadanWelcomePanel->IsActiveSelf());

    // A day after the time in the new record, the calendar goes on from there and pays day 2, not
    // day 1.
    Clock::Advance(24 * 3600);
    calendar.OnClaimButtonPressed();
    EXPECT_EQ(Player().coins, 2);
    EXPECT_EQ(Record().ramadanClaimedDays, (std::vector<int>{1, 2}));
}

TEST_F(RamadanCalendar, RimsAndPlatesGoOnTheCurrentCarOnce) {
    auto config = std::make_shared<DailyRewardConfig>();
    // No entry sets its day, so the rewards are told apart by their place in the list: a rim, then
    // a plate, then a second rim.
    config->rewards = {
        {.rewardType = RewardType::Rim, .rimId = 2, .rimCategory = static_cast<int>(RimCategory::Black)},
        {.rewardType = RewardType::Plate, .plateId = 5},
        {.rewardType = RewardType::Rim, .rimId = 0, .rimCategory = static_cast<int>(RimCategory::Manufacture)}};
    Record().CurrentCar = 3;
    int equipped = 0;
    EventHandler::OnPlateEquipped.Add(store, [&] { ++equipped; });
    DailyRewardManager& calendar = Start();
    // Replaces the thirty days after the first frame, which works because a claim looks the reward
    // up in the config of that moment.
    calendar.rewardConfig = config;
    // Claims first and then moves the clock, so the following call finds the next day open.
    const auto nextDay = [&] {
        calendar.OnClaimButtonPressed();
        Clock::Advance(24 * 3600);
    };

    nextDay();
    const CarRimData& rims = Player().carsRims.GetCar(3);
    EXPECT_TRUE(rims.IsUnlocked(2, RimCategory::Black));
    EXPECT_EQ(rims.selectedRimId, 2);
    nextDay();
    EXPECT_EQ(Player().plates, std::vector<int>{5});
    EXPECT_EQ(Player().carsPlates.GetCar(3).currentPlate, 5);
    // Counts the plate event over both days so far: the rim raises none and the plate exactly one.
    EXPECT_EQ(equipped, 1);
    nextDay();  // the car's own rim, which it has: the fitted one stays
    EXPECT_EQ(rims.selectedRimId, 2);
    EXPECT_EQ(rims.selectedRimCategory, RimCategory::Black);
}

}  // namespace
