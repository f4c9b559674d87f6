/*
 * Completes one daily mission by a real drive, then collects what the whole daily set pays,
 * comparing the saved balance and the figure on screen. The drive only has to supply the last step
 * of a mission prepared beforehand; the other missions are filled directly through
 * MissionsHandler. Balances are read just before the payments and compared as sums, because the
 * drive may have changed them.
 */
#include <gmock/gmock.h>

#include "engine/input/InputFeed.h"
#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "game/economy/missions/MissionsHandler.h"
#include "game/economy/missions/MissionsPanel.h"
#include "game/economy/missions/Missionsbar.h"
#include "game/economy/wallet/TopBarHUD.h"
#include "game/playerdata/SavedData.h"
#include "support/GameDriver.h"
#include "support/StreetDriving.h"

namespace {

// The pointer leads into the given list and is null for an unknown id. It is good only while that
// list stays unchanged, so the test looks the mission up afresh each time.
const MissionData* Find(const std::vector<MissionData>& list, const std::string& id) {
    const auto found = std::ranges::find(list, id, &MissionData::missionID);
    return found == list.end() ? nullptr : &*found;
}

TEST(MissionsPlay, ADriveCompletesADailyMissionAndTheSetPaysItsMilestonesAndItsReward) {
    GameDriver game;
    Random::Shared().Seed(1);  // the daily set is drawn from the game's dice
    game.StartInGarage({.coins = 0, .gold = 0});
    MissionsHandler& missions = *MissionsHandler::TryGetExisting();

    // A mission that the points of a drift count toward, one step short of its target: the drive ends it.
    std::string chosen;
    // Stops at the first of these types that the set holds, so only one mission is prepared. From
    // no progress, a target of 500 would be brought to 499.
    for (const MissionType type : {MissionType::Skarvel, MissionType::Coins, MissionType::XP, MissionType::Tricks}) {
        const std::vector<MissionData>& daily = missions.GetActiveDailyMissions();
        const auto found = std::ranges::find(daily, type, &MissionData::missionType);
        if (found == daily.end()) continue;
        chosen = found->missionID;
        missions.UpdateProgress(type, found->targetValue - 1);
        break;
    }
    ASSERT_FALSE(chosen.empty()) << "the set holds no mission that a drift drive counts toward";
    EXPECT_FALSE(Find(missions.GetActiveDailyMissions(), chosen)->isCompleted);

    game.Drive("mode.solo", "OthaimAlSali");
    game.AwaitSight("Gas");
    street::DriveInto(game, street::kLotEntry);
    street::CircleDrift(game, 35.0);  // the cones at the lot's edge take the first 20 s of points
    input::feed::ReleaseAll();
    game.RunFor(2);
    game.EndDrive();
    if (game.Sees("Later")) game.Tap("Later");  // the day's free rental
    if (game.Sees("Social Invitation")) game.Tap("Social Invitation/Close");
    ASSERT_TRUE(Find(missions.GetActiveDailyMissions(), chosen)->isCompleted);

    game.Tap("Missions").AwaitSight("Claim Set Reward");
    const MissionsPanel& panel = *scene::Find<MissionsPanel>();
    EXPECT_TRUE(panel.dailyTabDot->IsActive());
    const std::vector<MissionData>& daily = missions.GetActiveDailyMissions();
    // The panel's rows follow the order of the daily list, so the mission's index there also picks
    // its row.
    const auto index = std::ranges::find(daily, chosen, &MissionData::missionID) - daily.begin();
    Missionsbar& row = *panel.Rows()[index];
    EXPECT_TRUE(row.notificationDot->IsActive());
    // A name of its own lets the paths below reach this row's Claim button among several alike.
    row.GetObject().name = "Driven Mission";
    const int coins = SavedData::PlayerData().coins;
    const int pay = Find(daily, chosen)->rewards.back().rewardValue;
    game.ScrollTo("Driven Mission/Claim").Tap("Driven Mission/Claim");
    EXPECT_EQ(SavedData::PlayerData().coins, coins + pay);
    EXPECT_EQ(game.TextOf("Top Bar/Coins"), TopBarHUD::Abbrev(coins + pay));
    EXPECT_FALSE(row.notificationDot->IsActive());
    EXPECT_TRUE(row.claimedObject->IsActive());

    // Loops over a copy, since daily refers to the handler's own list, which UpdateProgress works
    // on. A mission's full target completes it whatever progress it had.
    for (const MissionData& mission : std::vector(daily))
        if (mission.missionID != chosen) missions.UpdateProgress(mission.missionType, mission.targetValue);
    game.RunFor(0.2);
    EXPECT_TRUE(panel.dailyTabDot->IsActive());
    const int gold = SavedData::PlayerData().gold;
    for (int milestone = 1; milestone <= 5; ++milestone) game.Tap("Milestone " + std::to_string(milestone));
    // Milestone 1 stands for all five, so this holds only while they pay alike: at 10 gold each,
    // the sum is 50.
    const int milestones = 5 * missions.GetMilestoneGold(MissionTimeframe::Daily, 1);
    EXPECT_EQ(SavedData::PlayerData().gold, gold + milestones);
    EXPECT_FALSE(game.CanTap("Milestone 1"));
    game.Tap("Claim Set Reward");
    const int all = gold + milestones + missions.GetMegaRewardGold(MissionTimeframe::Daily);
    EXPECT_EQ(SavedData::PlayerData().gold, all);
    EXPECT_EQ(game.TextOf("Top Bar/Gold"), TopBarHUD::Abbrev(all));
    EXPECT_FALSE(game.CanTap("Claim Set Reward"));
}

}  // namespace
