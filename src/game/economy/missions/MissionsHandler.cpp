/*
 * Keeps the player's daily, weekly and all-time missions, counts progress into them and pays for
 * missions, milestones and whole sets. UpdateProgress changes the active lists and raises
 * OnMissionUpdated; the claim methods check the state again, pay through Wallet, record the claim,
 * then save and announce. Each draw of a daily or weekly set raises that timeframe's set ID in
 * Preferences, and set claims are stored against that ID, so a new draw reopens them without
 * erasing the old records. Daily missions must be drawn before weekly ones, because the weekly
 * draw leaves out IDs that the daily set already holds.
 */
#include "game/economy/missions/MissionsHandler.h"

#include <stdexcept>

#include "engine/math/Random.h"
#include "engine/platform/Preferences.h"
#include "game/common/EventHandler.h"
#include "game/economy/missions/MissionsScriptableObject.h"
#include "game/economy/wallet/Wallet.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/SavedData.h"
#include "game/services/ads/AdMobManager.h"

namespace {

const char* NameOf(MissionTimeframe tf) {
    switch (tf) {
        case MissionTimeframe::Daily: return "Daily";
        case MissionTimeframe::Weekly: return "Weekly";
        case MissionTimeframe::AllTime: return "AllTime";
    }
    // Reached only by a value outside the enum; the name is used for log text alone.
    return "Unknown";
}

// All-time missions have no set ID, milestones or mega reward, so the set methods use this to turn
// them away.
bool HasSetRewards(MissionTimeframe tf) {
    return tf == MissionTimeframe::Daily || tf == MissionTimeframe::Weekly;
}

// An empty ID counts as blank too, since the search then finds nothing and returns npos.
bool IsBlank(const std::string& id) {
    return id.find_first_not_of(" \t\r\n") == std::string::npos;
}

bool IsDaily(MissionTimeframe tf) {
    return tf == MissionTimeframe::Daily;
}

// Whatever is not Daily falls through to the weekly key, here and in the three key functions
// below. All-time must therefore be filtered out first, or it would share the weekly records.
std::string SetIdKey(MissionTimeframe tf) {
    return IsDaily(tf) ? "MISSIONS_DAILY_SET_ID" : "MISSIONS_WEEKLY_SET_ID";
}

std::string MegaClaimedKey(MissionTimeframe tf) {
    return IsDaily(tf) ? "MISSIONS_DAILY_MEGA_CLAIMED_SET" : "MISSIONS_WEEKLY_MEGA_CLAIMED_SET";
}

std::string MilestoneMaskKey(MissionTimeframe tf) {
    return IsDaily(tf) ? "MISSIONS_DAILY_MILESTONE_MASK" : "MISSIONS_WEEKLY_MILESTONE_MASK";
}

std::string MilestoneMaskSetKey(MissionTimeframe tf) {
    return IsDaily(tf) ? "MISSIONS_DAILY_MILESTONE_MASK_SET" : "MISSIONS_WEEKLY_MILESTONE_MASK_SET";
}

void SetAndSave(const std::string& key, int value) {
    Preferences::SetInt(key, value);
    Preferences::Save();
}

// Call this after the state has changed: listeners run inside Raise and read the lists and
// preferences at once. Without an existing data store the save is skipped, but the events are
// still raised.
void SaveAndAnnounce(MissionTimeframe tf) {
    if (const auto store = DataHandler::TryGetExisting()) store->SaveData(true);
    EventHandler::OnProfileUpdated.Raise();
    EventHandler::OnMissionUpdated.Raise(tf);
}

/// False, with nothing paid, while the player data is not ready: the reward then stays to be claimed later.
bool PayGold(int amount) {
    if (Wallet::Apply({Wallet::Grant(Wallet::Stat::Gold, amount, Wallet::Report::Earned)}, {.source = "mission"}))
        return true;
    Log::Warning("[MissionsHandler] Player data is not ready; mission reward claim skipped.");
    return false;
}

}  // namespace

std::vector<MissionData>& MissionsHandler::GetActiveDailyMissions() {
    return Missions().activeDailyMissions;
}

std::vector<MissionData>& MissionsHandler::GetWeeklyActiveMissions() {
    return Missions().activeWeeklyMissions;
}

std::vector<MissionData>& MissionsHandler::GetAllTimeActiveMissions() {
    return Missions().allTimeMissions;
}

// Walks all three timeframes, so one action can advance a daily, a weekly and an all-time mission
// together. Progress stops at the target: 4 of 5 plus 3 becomes 5 and completed, and later calls
// skip that mission. The event is raised once for each mission that changed, not once per call.
void MissionsHandler::UpdateProgress(MissionType type, int value) {
    for (MissionTimeframe tf : {MissionTimeframe::Daily, MissionTimeframe::Weekly, MissionTimeframe::AllTime}) {
        std::vector<MissionData>& list = *GetActiveList(tf);
        for (size_t i = 0; i < list.size(); ++i) {
            // Works on a copy and an index, not a reference or iterator, because listeners run
            // inside this loop and may resize the list.
            MissionData mission = list[i];
            if (mission.missionType != type || mission.isCompleted) continue;
            mission.currentProgress += value;
            if (mission.currentProgress >= mission.targetValue) {
                mission.currentProgress = mission.targetValue;
                mission.isCompleted = true;
                if (const auto store = DataHandler::TryGetExisting())
                    store->AddRecentAchievement(mission.missionDescription, mission.missionDescriptionArabic);
            }
            // The achievement's save may have raised listeners that changed the list.
            if (i < list.size()) list[i] = mission;
            EventHandler::OnMissionUpdated.Raise(tf);
        }
    }
}

// Only the ID and timeframe of the argument are used. Whether the mission is completed or claimed
// is read from the active list, so a caller holding an outdated copy cannot be paid a second time.
// An unknown ID, an open mission or a claimed one is ignored without an error.
void MissionsHandler::ClaimMissionReward(const MissionData& missionData) {
    const MissionTimeframe tf = missionData.missionTimeframe;
    std::vector<MissionData>* list = GetActiveList(tf);
    if (!list) throw std::invalid_argument("[MissionsHandler] A mission claim names no known timeframe.");
    const auto found = std::ranges::find(*list, missionData.missionID, &MissionData::missionID);
    if (found == list->end() || !found->isCompleted || found->isClaimed) return;
    // Checked before the first reward, so that a mission is not marked as claimed while there is
    // no player data to pay into.
    if (!SavedData::TryGetPlayerData())
        return Log::Warning("[MissionsHandler] Player data is not ready; mission reward claim skipped.");

    // The loop and the write-back use this copy, so nothing after the payments depends on the
    // iterator; ReplaceMissionInActiveList looks the ID up again.
    MissionData mission = *found;
    const Wallet::Effects reported{.source = "mission", .reference = mission.missionID};
    for (const RewardData& reward : mission.rewards) {
        switch (reward.rewardType) {
            case RewardType::Coins:
                Wallet::Apply({Wallet::Grant(Wallet::Stat::Coins, reward.rewardValue, Wallet::Report::Earned)},
                              reported);
                break;
            case RewardType::XP: Wallet::Apply({Wallet::Grant(Wallet::Stat::XP, reward.rewardValue)}); break;
            case RewardType::Gold:
                Wallet::Apply({Wallet::Grant(Wallet::Stat::Gold, reward.rewardValue, Wallet::Report::Earned)},
                              reported);
                break;
            case RewardType::Paint:
            case RewardType::Decal: break;
            default: throw std::invalid_argument("[MissionsHandler] A mission reward has an unknown type.");
        }
    }
    mission.isCompleted = true;
    mission.isClaimed = true;
    ReplaceMissionInActiveList(tf, mission);
    SaveAndAnnounce(tf);
}

// Both lists are emptied first, then daily is drawn before weekly so that the weekly exclusion
// sees the new daily IDs. All-time missions keep their progress.
void MissionsHandler::ResetAllMissions() {
    Missions().activeDailyMissions.clear();
    Missions().activeWeeklyMissions.clear();
    SetDailyMissions();
    SetWeeklyMissions();
}

// Replaces the list and then raises the set ID, which makes the set's milestones and mega reward
// claimable afresh. It raises no event itself.
void MissionsHandler::SetDailyMissions() {
    MissionsScriptableObject& all = Missions();
    all.activeDailyMissions = PickUniqueById(all.allDailyMissions, MissionTimeframe::Daily, missionsPerSet, {});
    BumpSetId(MissionTimeframe::Daily);
}

void MissionsHandler::SetWeeklyMissions() {
    MissionsScriptableObject& all = Missions();
    // IDs in the current daily set are barred from the weekly one, so a mission listed in both
    // pools is not active in both sets.
    std::set<std::string> daily;
    for (const MissionData& mission : all.activeDailyMissions) daily.insert(mission.missionID);
    all.activeWeeklyMissions = PickUniqueById(all.allWeeklyMissions, MissionTimeframe::Weekly, missionsPerSet, daily);
    BumpSetId(MissionTimeframe::Weekly);
}

int MissionsHandler::GetSetId(MissionTimeframe tf) const {
    return Preferences::GetInt(SetIdKey(tf), 0);
}

int MissionsHandler::GetMegaRewardGold(MissionTimeframe tf) const {
    if (tf == MissionTimeframe::Daily) return dailyMegaGold;
    return tf == MissionTimeframe::Weekly ? weeklyMegaGold : 0;
}

// Counts completed missions whether or not their own reward was claimed. All-time yields 0 of 0.
void MissionsHandler::GetMegaProgress(MissionTimeframe tf, int& completed, int& total) {
    completed = total = 0;
    if (!HasSetRewards(tf)) return;
    const std::vector<MissionData>& set = *GetActiveList(tf);
    total = static_cast<int>(set.size());
    completed = static_cast<int>(std::ranges::count(set, true, &MissionData::isCompleted));
}

// The stored value is the ID of the last set whose reward was paid. If set 3 was claimed, 3 equals
// 3 and the answer is true; after the next draw the ID is 4 and it is false again. The default of
// -1 differs from the starting ID 0, so a fresh device has nothing claimed. All-time reports true,
// which keeps it from being claimed.
bool MissionsHandler::IsMegaRewardClaimed(MissionTimeframe tf) const {
    if (!HasSetRewards(tf)) return true;
    return Preferences::GetInt(MegaClaimedKey(tf), -1) == GetSetId(tf);
}

bool MissionsHandler::CanClaimMegaReward(MissionTimeframe tf) {
    int completed = 0, total = 0;
    GetMegaProgress(tf, completed, total);
    // Without the total check an empty set would pass, as 0 completed is not less than 0.
    return HasSetRewards(tf) && total >= 1 && completed >= total && !IsMegaRewardClaimed(tf);
}

void MissionsHandler::ClaimMegaReward(MissionTimeframe tf) {
    if (!CanClaimMegaReward(tf)) return;
    // Payment comes before the record: if the player data is not ready, the method leaves with
    // nothing marked and the claim can be tried again.
    if (!PayGold(GetMegaRewardGold(tf))) return;
    SetAndSave(MegaClaimedKey(tf), GetSetId(tf));
    SaveAndAnnounce(tf);
}

// Bit n stands for milestone n + 1 of the current set. The mask is stored with the ID of the set
// it belongs to; when that ID is out of date, reading resets the mask to 0, so this getter may
// write to Preferences.
int MissionsHandler::GetMilestoneMask(MissionTimeframe tf) {
    if (!HasSetRewards(tf)) return 0;
    const int setId = GetSetId(tf);
    if (Preferences::GetInt(MilestoneMaskSetKey(tf), -1) != setId) {
        Preferences::SetInt(MilestoneMaskSetKey(tf), setId);
        SetAndSave(MilestoneMaskKey(tf), 0);
    }
    return Preferences::GetInt(MilestoneMaskKey(tf), 0);
}

// Thresholds outside 1 to milestonesPerSet count as claimed, which blocks them and also keeps the
// shift below from being negative.
bool MissionsHandler::IsMilestoneClaimed(MissionTimeframe tf, int threshold) {
    if (!HasSetRewards(tf) || threshold <= 0 || threshold > milestonesPerSet) return true;
    return (GetMilestoneMask(tf) >> (threshold - 1)) & 1;
}

// A threshold is a number of completed missions: with 3 of 5 done, milestones 1, 2 and 3 can be
// claimed in whatever order, and 4 cannot.
bool MissionsHandler::CanClaimMilestone(MissionTimeframe tf, int threshold) {
    if (!HasSetRewards(tf) || threshold < 1 || threshold > milestonesPerSet) return false;
    int completed = 0, total = 0;
    GetMegaProgress(tf, completed, total);
    return completed >= threshold && !IsMilestoneClaimed(tf, threshold);
}

int MissionsHandler::GetMilestoneGold(MissionTimeframe tf, int threshold) const {
    if (threshold < 1 || threshold > milestonesPerSet) return 0;
    if (tf == MissionTimeframe::Daily) return dailyMilestoneGoldEach;
    return tf == MissionTimeframe::Weekly ? weeklyMilestoneGoldEach : 0;
}

// As with the mega reward, the bit is set only once the gold was paid.
void MissionsHandler::ClaimMilestone(MissionTimeframe tf, int threshold) {
    if (!CanClaimMilestone(tf, threshold)) return;
    if (!PayGold(GetMilestoneGold(tf, threshold))) return;
    SetMilestoneClaimed(tf, threshold);
    SaveAndAnnounce(tf);
}

// Filters like PickUniqueById, but returns every usable mission in source order instead of a
// random few. Each is a copy with its progress and flags cleared.
std::vector<MissionData> MissionsHandler::BuildUniquePool(const std::vector<MissionData>& source, MissionTimeframe tf,
                                                          const std::set<std::string>& excludeIds) const {
    std::vector<MissionData> pool;
    std::set<std::string> seen;
    for (MissionData mission : source) {
        if (IsBlank(mission.missionID)) {
            Log::Error("[{}] Mission has EMPTY missionID in pool. Fix it in MissionsScriptableObject.", NameOf(tf));
            continue;
        }
        // The first mission with a given ID wins. Excluded IDs stop at the first test and never
        // enter `seen`.
        if (excludeIds.contains(mission.missionID) || !seen.insert(mission.missionID).second) continue;
        mission.missionTimeframe = tf;
        mission.currentProgress = 0;
        mission.isCompleted = mission.isClaimed = false;
        pool.push_back(std::move(mission));
    }
    return pool;
}

void MissionsHandler::RemoveDuplicateActives(std::vector<MissionData>& list, MissionTimeframe tf) const {
    std::set<std::string> seen;
    // Runs from the back, so the last copy of an ID is the one kept: A, B, A becomes B, A. Erasing
    // at i moves only entries already visited, and testing before the decrement keeps the unsigned
    // index from wrapping.
    for (size_t i = list.size(); i-- > 0;) {
        if (!IsBlank(list[i].missionID) && seen.insert(list[i].missionID).second) continue;
        Log::Warning("[{}] Removed duplicate/invalid active mission: '{}'", NameOf(tf), list[i].missionID);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void MissionsHandler::OnCreate() {
    SingeltonBase::OnCreate();
    // Only the accepted instance goes on to subscribe to rewarded ads.
    if (!IsInstance()) return;
    if (!missions) missions = std::make_shared<MissionsScriptableObject>();
    SKV::Ads::AdMobManager::OnRewardedShown.Add(*this, [this] { UpdateProgress(MissionType::Ads, 1); });
}

void MissionsHandler::OnDestroy() {
    SKV::Ads::AdMobManager::OnRewardedShown.Remove(*this);
}

// Cleans the lists before anything is drawn. A true firstTime means that the sets have been drawn
// already; it is set after the first draw, so later starts with the same object keep their
// missions.
void MissionsHandler::OnStart() {
    SanitizeActiveLists();
    if (Missions().firstTime) return;
    SetDailyMissions();
    SetWeeklyMissions();
    Missions().firstTime = true;
}

void MissionsHandler::SanitizeActiveLists() {
    DedupActiveById(Missions().activeDailyMissions);
    DedupActiveById(Missions().activeWeeklyMissions);
    DedupActiveById(Missions().allTimeMissions);
}

// Same backward walk as RemoveDuplicateActives, without the log lines.
void MissionsHandler::DedupActiveById(std::vector<MissionData>& list) {
    std::set<std::string> seen;
    for (size_t i = list.size(); i-- > 0;) {
        if (!IsBlank(list[i].missionID) && seen.insert(list[i].missionID).second) continue;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Draws up to `count` different missions without replacement and returns them as fresh copies,
// leaving the pool untouched. With 3 usable missions and a count of 5, it returns 3 and logs a
// warning.
std::vector<MissionData> MissionsHandler::PickUniqueById(const std::vector<MissionData>& source, MissionTimeframe tf,
                                                         int count, const std::set<std::string>& excludeIds) const {
    // Pointers into `source`, which must not change until the draw is over.
    std::vector<const MissionData*> candidates;
    std::set<std::string> seen;
    for (const MissionData& mission : source) {
        if (IsBlank(mission.missionID)) {
            Log::Error("[{}] Mission has EMPTY missionID in pool. Fix MissionsScriptableObject lists.", NameOf(tf));
            continue;
        }
        if (excludeIds.contains(mission.missionID) || !seen.insert(mission.missionID).second) continue;
        candidates.push_back(&mission);
    }

    const int n = std::min(count, static_cast<int>(candidates.size()));
    std::vector<MissionData> set;
    for (int drawn = 0; drawn < n; ++drawn) {
        // The pick indexes the vector directly, so the upper bound has to be exclusive. Erasing
        // the pick afterwards is what prevents repeats.
        const int pick = Random::Shared().Range(0, static_cast<int>(candidates.size()));
        MissionData mission = *candidates[pick];
        mission.missionTimeframe = tf;
        mission.currentProgress = 0;
        mission.isCompleted = mission.isClaimed = false;
        set.push_back(std::move(mission));
        candidates.erase(candidates.begin() + pick);
    }
    if (n < count)
        Log::Warning("[{}] Only {}/{} UNIQUE missions available. Add more unique missionIDs.", NameOf(tf), n, count);
    return set;
}

// The first draw on a device turns the default 0 into 1.
void MissionsHandler::BumpSetId(MissionTimeframe tf) {
    SetAndSave(SetIdKey(tf), GetSetId(tf) + 1);
}

std::vector<MissionData>* MissionsHandler::GetActiveList(MissionTimeframe tf) {
    switch (tf) {
        case MissionTimeframe::Daily: return &Missions().activeDailyMissions;
        case MissionTimeframe::Weekly: return &Missions().activeWeeklyMissions;
        case MissionTimeframe::AllTime: return &Missions().allTimeMissions;
    }
    return nullptr;
}

// Does nothing if the mission has left the list in the meantime.
void MissionsHandler::ReplaceMissionInActiveList(MissionTimeframe tf, const MissionData& updated) {
    std::vector<MissionData>* list = GetActiveList(tf);
    if (!list) return;
    const auto found = std::ranges::find(*list, updated.missionID, &MissionData::missionID);
    if (found != list->end()) *found = updated;
}

void MissionsHandler::SetMilestoneClaimed(MissionTimeframe tf, int threshold) {
    // GetMilestoneMask first drops bits of an older set, then the new bit is added. With milestone
    // 1 claimed the mask is 1; claiming milestone 3 adds 4 and stores 5.
    SetAndSave(MilestoneMaskKey(tf), GetMilestoneMask(tf) | (1 << (threshold - 1)));
}

// Creates an empty object on demand, so the other methods can run before OnCreate or without one
// assigned by the scene.
MissionsScriptableObject& MissionsHandler::Missions() {
    if (!missions) missions = std::make_shared<MissionsScriptableObject>();
    return *missions;
}
