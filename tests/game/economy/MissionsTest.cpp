/*
 * Runs a real mission handler and player store in a small test scene to check how missions are
 * drawn, advanced, claimed and displayed. Start hands the handler its pools and steps one frame; a
 * test then pushes progress and claims through the handler and reads coins, gold and achievements
 * back from the store. The pools must be in place before that first step, because it draws the
 * sets. The window tests put a panel on top and read the same state through its pooled rows. One
 * test uses the shipped JSON table in place of hand-made pools.
 */
#include "engine/core/Clock.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Ui.h"
#include "game/common/EventHandler.h"
#include "game/economy/missions/MissionsHandler.h"
#include "game/economy/missions/MissionsPanel.h"
#include "game/economy/missions/MissionsScriptableObject.h"
#include "game/playerdata/DataHandler.h"
#include "support/EngineTest.h"
#include "support/TestClock.h"

using testing::ElementsAre;

namespace {

// The target is written into the English text, so "EN 10" in a later achievement tells which
// mission it came from. Coins are the one reward; a test that needs more appends to the list.
MissionData Mission(std::string id, MissionType type, int target, int coins = 10) {
    return {.missionID = std::move(id),
            .missionType = type,
            .missionDescription = "EN " + std::to_string(target),
            .missionDescriptionArabic = "AR",
            .targetValue = target,
            .rewards = {{RewardType::Coins, coins}}};
}

// Ids are the prefix plus an index, so Pool("w", 6) gives w0 to w5 and the first letter tells
// which pool a drawn mission came from. Each target is 10, so a single update of 10 in the pool's
// type completes whatever was drawn.
std::vector<MissionData> Pool(std::string prefix, int count, MissionType type = MissionType::Drift) {
    std::vector<MissionData> pool;
    for (int i = 0; i < count; ++i) pool.push_back(Mission(prefix + std::to_string(i), type, 10));
    return pool;
}

class Missions : public EngineTest {
protected:
    /// Draws the sets from these pools as the game's first frame does.
    MissionsHandler& Start(std::vector<MissionData> daily, std::vector<MissionData> weekly,
                           std::vector<MissionData> allTime = {}) {
        auto asset = std::make_shared<MissionsScriptableObject>();
        asset->allDailyMissions = std::move(daily);
        asset->allWeeklyMissions = std::move(weekly);
        asset->allTimeMissions = std::move(allTime);
        MissionsHandler& handler = scene::NewManager<MissionsHandler>();
        handler.missions = asset;
        Step();
        // Subscribed after the step, so updates holds what later calls raise and nothing from the
        // first frame.
        EventHandler::OnMissionUpdated.Add(store, [this](MissionTimeframe tf) { updates.push_back(tf); });
        return handler;
    }

    PlayerData& Progress() { return store.inGameData->playerData; }

    DataHandler& store = scene::NewManager<DataHandler>();
    std::vector<MissionTimeframe> updates;
};

// The daily pool has five entries but three usable ids: d0, d1 and d2. The set is then 3 long
// instead of 5, and the shortage is logged once.
TEST_F(Missions, AShortPoolGivesAShorterSetAndTheWeeklySetAvoidsTheDailyIds) {
    LogWatcher::ExpectError("[Daily] Mission has EMPTY missionID in pool.");
    std::vector<MissionData> daily = Pool("d", 3);
    // A second d1 with target 99. If it were drawn in place of the first, the count of targets
    // equal to 10 below would be 2, not 3.
    daily.push_back(Mission("d1", MissionType::Coins, 99));
    daily.push_back(Mission(" ", MissionType::Coins, 99));
    std::vector<MissionData> weekly = Pool("w", 6);
    // Puts d0, d1 and d2 at the front of the weekly pool. Six w missions remain for five places,
    // so a full weekly set is possible without touching an id that the daily set holds.
    weekly.insert(weekly.begin(), daily.begin(), daily.begin() + 3);
    MissionsHandler& handler = Start(daily, weekly);

    EXPECT_EQ(handler.GetActiveDailyMissions().size(), 3u);
    EXPECT_EQ(LogWatcher::Count("[Daily] Only 3/5 UNIQUE missions available."), 1);
    EXPECT_EQ(std::ranges::count(handler.GetActiveDailyMissions(), 10, &MissionData::targetValue), 3);
    ASSERT_EQ(handler.GetWeeklyActiveMissions().size(), 5u);
    for (const MissionData& mission : handler.GetWeeklyActiveMissions()) {
        EXPECT_EQ(mission.missionID[0], 'w');
        EXPECT_EQ(mission.missionTimeframe, MissionTimeframe::Weekly);
    }
}

// One update reaches both the daily and the all-time Drift mission, and raises one event for each
// list it changed. The Distance mission must stay out of it.
TEST_F(Missions, ProgressStopsAtTheTargetAndCountsInEveryMatchingList) {
    MissionsHandler& handler =
        Start({Mission("drift", MissionType::Drift, 10)}, {},
              {Mission("forever", MissionType::Drift, 100), Mission("km", MissionType::Distance, 5)});
    handler.UpdateProgress(MissionType::Drift, 8);
    EXPECT_THAT(updates, ElementsAre(MissionTimeframe::Daily, MissionTimeframe::AllTime));

    updates.clear();
    // 8 + 5 = 13: the daily mission is cut to its target of 10 and completes, while the all-time
    // one, with a target of 100, keeps the full 13.
    handler.UpdateProgress(MissionType::Drift, 5);
    const MissionData& daily = handler.GetActiveDailyMissions()[0];
    EXPECT_TRUE(daily.isCompleted);
    EXPECT_EQ(daily.currentProgress, 10);
    EXPECT_EQ(handler.GetAllTimeActiveMissions()[0].currentProgress, 13);
    ASSERT_EQ(Progress().recentAchievements.size(), 1u);
    EXPECT_EQ(Progress().recentAchievements[0].descriptionEN, "EN 10");

    updates.clear();
    // The daily mission is complete, so it takes no more progress and its list raises no event.
    // The all-time list still moves on.
    handler.UpdateProgress(MissionType::Drift, 1);
    EXPECT_THAT(updates, ElementsAre(MissionTimeframe::AllTime));
    EXPECT_EQ(handler.GetActiveDailyMissions()[0].currentProgress, 10);
}

// The first claim comes before any progress and must pay nothing. Of the two claims after
// completion one pays, which gives 30 coins and 4 gold rather than 60 and 8.
TEST_F(Missions, AClaimPaysOnceAndOnlyForACompletedMission) {
    MissionData gold = Mission("gold", MissionType::Near_Misses, 2, 30);
    gold.rewards.push_back({RewardType::Gold, 4});
    gold.rewards.push_back({RewardType::Paint, 9});
    MissionsHandler& handler = Start({gold}, {});
    handler.ClaimMissionReward(handler.GetActiveDailyMissions()[0]);
    EXPECT_EQ(Progress().coins, 0);

    handler.UpdateProgress(MissionType::Near_Misses, 2);
    // The mission is fetched again for each claim, so the second call passes what the handler
    // holds after the first payment.
    handler.ClaimMissionReward(handler.GetActiveDailyMissions()[0]);
    handler.ClaimMissionReward(handler.GetActiveDailyMissions()[0]);
    EXPECT_EQ(Progress().coins, 30);
    EXPECT_EQ(Progress().gold, 4);
    EXPECT_TRUE(handler.GetActiveDailyMissions()[0].isClaimed);

    MissionData odd = gold;
    // The handler picks the list to search by the timeframe, and a value outside the enum must
    // throw instead of falling through to some list.
    odd.missionTimeframe = static_cast<MissionTimeframe>(7);
    EXPECT_THROW(handler.ClaimMissionReward(odd), std::invalid_argument);
}

// All ten missions are Drift with target 10, so one update completes the daily and the weekly set
// together. The claims then go to the daily set, apart from one mega claim for AllTime, which has
// no such reward to pay.
TEST_F(Missions, SetRewardsPayOncePerSetAndReopenWithTheNextDraw) {
    MissionsHandler& handler = Start(Pool("d", 5), Pool("w", 5));
    EXPECT_FALSE(handler.CanClaimMegaReward(MissionTimeframe::Daily));
    handler.UpdateProgress(MissionType::Drift, 10);

    handler.ClaimMilestone(MissionTimeframe::Daily, 3);
    handler.ClaimMilestone(MissionTimeframe::Daily, 3);
    // A set has five missions, so a milestone at 6 can't be reached and adds no gold.
    handler.ClaimMilestone(MissionTimeframe::Daily, 6);
    handler.ClaimMegaReward(MissionTimeframe::Daily);
    handler.ClaimMegaReward(MissionTimeframe::Daily);
    handler.ClaimMegaReward(MissionTimeframe::AllTime);
    // One milestone pays 5 and one mega reward pays 50. A repeated claim that paid again would
    // push the sum past 55.
    EXPECT_EQ(Progress().gold, 5 + 50);
    // 0 and 6 read as claimed although neither was paid, so a caller can't offer them. 2 reads as
    // unclaimed.
    EXPECT_TRUE(handler.IsMilestoneClaimed(MissionTimeframe::Daily, 0));
    EXPECT_TRUE(handler.IsMilestoneClaimed(MissionTimeframe::Daily, 6));
    EXPECT_FALSE(handler.IsMilestoneClaimed(MissionTimeframe::Daily, 2));

    // Claims belong to the set they were made for. The new draw has id 2 and starts without
    // progress, so the missions must be completed again before the same rewards can be claimed.
    handler.ResetAllMissions();
    EXPECT_EQ(handler.GetSetId(MissionTimeframe::Daily), 2);
    handler.UpdateProgress(MissionType::Drift, 10);
    EXPECT_TRUE(handler.CanClaimMegaReward(MissionTimeframe::Daily));
    EXPECT_TRUE(handler.CanClaimMilestone(MissionTimeframe::Daily, 3));
}

TEST_F(Missions, SetRewardsStayToBeClaimedWhileThePlayerDataIsNotReady) {
    MissionsHandler& handler = Start(Pool("d", 5), Pool("w", 5));
    handler.UpdateProgress(MissionType::Drift, 10);
    // Takes the player data away after the missions are complete. The two claims have nowhere to
    // pay to, so each logs a line and must leave its reward unmarked, or the player would lose it.
    store.GetObject().Destroy();
    handler.ClaimMilestone(MissionTimeframe::Daily, 3);
    handler.ClaimMegaReward(MissionTimeframe::Daily);
    EXPECT_TRUE(handler.CanClaimMilestone(MissionTimeframe::Daily, 3));
    EXPECT_TRUE(handler.CanClaimMegaReward(MissionTimeframe::Daily));
    EXPECT_EQ(LogWatcher::Count("[MissionsHandler] Player data is not ready; mission reward claim skipped."), 2);
}

// Guards the data file rather than the handler: the pools must be large and varied enough to fill
// both sets of five without the shortage message.
TEST_F(Missions, TheShippedTableDrawsFullSetsThatEachPayCoins) {
    auto asset = std::make_shared<MissionsScriptableObject>(
        MissionsScriptableObject::FromJson(platform::LoadData("economy/missions.json")));
    EXPECT_FALSE(asset->firstTime);
    for (const auto* pool : {&asset->allDailyMissions, &asset->allWeeklyMissions, &asset->allTimeMissions}) {
        for (const MissionData& mission : *pool) {
            EXPECT_FALSE(mission.missionDescriptionArabic.empty()) << mission.missionID;
            // at(0) throws when a mission has no rewards, so an empty list fails the test too.
            // Coins have to come first in the list, not just somewhere in it.
            EXPECT_EQ(mission.rewards.at(0).rewardType, RewardType::Coins) << mission.missionID;
            EXPECT_GE(mission.targetValue, 1) << mission.missionID;
            for (MissionType never :
                 {MissionType::Challenge, MissionType::CustomizeCar, MissionType::Tuning, MissionType::BuyCars})
                EXPECT_NE(mission.missionType, never) << mission.missionID;
        }
    }
    MissionsHandler& handler = scene::NewManager<MissionsHandler>();
    handler.missions = asset;
    Step();
    EXPECT_EQ(handler.GetActiveDailyMissions().size(), 5u);
    EXPECT_EQ(handler.GetWeeklyActiveMissions().size(), 5u);
    EXPECT_EQ(LogWatcher::Count("UNIQUE missions available"), 0);
}

/// A row with only what tells its state.
void BuildTestRow(Object& root) {
    auto& bar = root.Add<Missionsbar>();
    bar.claimObject = root.AddChild("Claim");
    bar.claimedObject = root.AddChild("Claimed");
    bar.lockObject = root.AddChild("Locked");
    // Shown finds this dot by the path "Body/notificationdot", so both names have to match the
    // ones the tests pass.
    root.AddChild("Body").AddChild("notificationdot");
}

class MissionsWindow : public Missions {
protected:
    // The object stays inactive while the panel is added and given its row prefab, so the panel
    // first becomes active with the prefab already set.
    MissionsPanel& Open() {
        Object& object = scene::NewObject("Missions");
        object.SetActive(false);
        MissionsPanel& panel = object.Add<MissionsPanel>();
        panel.missionsBarPrefab = {"Row", BuildTestRow};
        object.SetActive(true);
        Step();
        return panel;
    }

    // Gives one flag per pooled row. A part counts as shown when its row is active too, so a spare
    // row reads as false whatever its children say.
    static std::vector<bool> Shown(const MissionsPanel& panel, const char* part) {
        std::vector<bool> shown;
        for (const Missionsbar* row : panel.Rows())
            shown.push_back(row->GetObject().IsActiveSelf() && row->GetObject().Find(part)->IsActiveSelf());
        return shown;
    }
};

// The daily missions count coins and the weekly ones drift, so the update completes the five daily
// missions and leaves the weekly ones locked.
TEST_F(MissionsWindow, RowsArePooledAndShowWhatTheServiceHolds) {
    MissionsHandler& handler = Start(Pool("d", 5, MissionType::Coins), Pool("w", 3));
    MissionsPanel& panel = Open();
    handler.UpdateProgress(MissionType::Coins, 10);
    EXPECT_THAT(Shown(panel, "Body/notificationdot"), ElementsAre(true, true, true, true, true));

    Missionsbar& first = *panel.Rows()[0];
    // A copy on purpose: it keeps isClaimed false after the payment. The second claim with it
    // shows that the handler's own state decides, not the argument.
    const MissionData stale = handler.GetActiveDailyMissions()[0];
    first.ClaimMissionReward(stale);
    EXPECT_EQ(Progress().coins, 10);
    EXPECT_TRUE(first.claimedObject->IsActiveSelf());
    first.ClaimMissionReward(stale);  // the copy still says unclaimed: nothing more is paid
    EXPECT_EQ(Progress().coins, 10);
    EXPECT_THAT(Shown(panel, "Claimed"), ElementsAre(true, false, false, false, false));

    panel.ShowWeeklyMissions();
    // Three weekly missions use the first three of the same five rows, and the other two are
    // hidden.
    EXPECT_THAT(Shown(panel, "Locked"), ElementsAre(true, true, true, false, false));
    EXPECT_THAT(Shown(panel, "Body/notificationdot"), ElementsAre(false, false, false, false, false));
    // Closing and reopening the window brings it back to the daily tab, although the weekly one
    // was open.
    panel.GetObject().SetActive(false);
    panel.GetObject().SetActive(true);
    EXPECT_EQ(panel.VisibleTimeframe(), MissionTimeframe::Daily);
}

// 31 January 2027 is a Sunday, so up to midnight UTC both countdowns end at the same moment. Ten
// seconds into Monday the daily one has 23:59:50 left and the weekly one 168 h less 10 s, written
// as 167:59:50 because hours don't roll over into days.
TEST_F(MissionsWindow, TheCountdownsRunToMidnightAndToMondayUtcInEveryZone) {
    Start(Pool("d", 5), Pool("w", 5));
    MissionsPanel& panel = Open();
    {
        const BuildScope scope;
        panel.missionsDurationText = ui::Label(ui::ScreenCanvas("Canvas"), "").Named("Ends");
    }
    struct Case {
        const char* now;
        const char* daily;
        const char* weekly;
    };
    const Case cases[] = {
        {"2027-01-31T20:59:50Z", "Ends in : 03:00:10", "Ends in : 03:00:10"},  // Sunday, 10 s before midnight in Riyadh
        {"2027-01-31T21:00:10Z", "Ends in : 02:59:50", "Ends in : 02:59:50"},
        {"2027-01-31T23:59:50Z", "Ends in : 00:00:10", "Ends in : 00:00:10"},
        {"2027-02-01T00:00:10Z", "Ends in : 23:59:50", "Ends in : 167:59:50"},
    };
    // Riyadh is three hours ahead of UTC. A countdown to local midnight would read 00:00:10 there
    // in the first case instead of 03:00:10.
    for (const char* zone : {"UTC", "Asia/Riyadh"}) {
        const TestClock::InZone in(zone);
        for (const auto& [now, daily, weekly] : cases) {
            Clock::SetUtcTicks(DateTime::Parse(now)->ticks);
            // Selecting the tab again rewrites the text from the clock that was just set, so no
            // frame has to run in between.
            panel.SetActiveTab(0, true);
            EXPECT_EQ(panel.missionsDurationText->GetText(), daily) << now << " in " << zone;
            panel.SetActiveTab(1, true);
            EXPECT_EQ(panel.missionsDurationText->GetText(), weekly) << now << " in " << zone;
        }
    }
}

// Start isn't called, so there is no mission handler to pay the reward. The row must keep its
// claim button although the mission it gets is complete.
TEST_F(MissionsWindow, WithoutTheServiceAClaimDoesNotShowAsClaimed) {
    Object& object = scene::NewObject("Row");
    BuildTestRow(object);
    Missionsbar& row = *object.Get<Missionsbar>();
    MissionData done = Mission("d0", MissionType::Coins, 1);
    done.currentProgress = 1;
    done.isCompleted = true;
    row.ClaimMissionReward(done);
    EXPECT_FALSE(row.claimedObject->IsActiveSelf());
    EXPECT_TRUE(row.claimObject->IsActiveSelf());
}

}  // namespace
