#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/common/SingeltonBase.h"
#include "game/economy/missions/MissionData.h"

struct MissionsScriptableObject;

/// The one missions service: a daily and a weekly set drawn from their pools, the all-time missions, and the gold of
/// each set's milestones and of its completion. Anything reports what the player did through `UpdateProgress`.
/// Missions live in memory; only the set bookkeeping is kept in the device's preferences.
class MissionsHandler : public SingeltonBase<MissionsHandler> {
public:
    std::shared_ptr<MissionsScriptableObject> missions;  ///< set by the scene
    int missionsPerSet = 5;
    int dailyMegaGold = 50;
    int weeklyMegaGold = 1000;
    int milestonesPerSet = 5;
    int dailyMilestoneGoldEach = 5;
    int weeklyMilestoneGoldEach = 10;

    std::vector<MissionData>& GetActiveDailyMissions();
    std::vector<MissionData>& GetWeeklyActiveMissions();
    std::vector<MissionData>& GetAllTimeActiveMissions();

    /// Counts `value` into every open mission of the type; does not save.
    void UpdateProgress(MissionType type, int value);
    /// Pays a completed mission once, and saves. Throws std::invalid_argument for an unknown timeframe or reward.
    void ClaimMissionReward(const MissionData& missionData);

    void ResetAllMissions();
    void SetDailyMissions();
    void SetWeeklyMissions();

    int GetSetId(MissionTimeframe tf) const;
    int GetMegaRewardGold(MissionTimeframe tf) const;
    void GetMegaProgress(MissionTimeframe tf, int& completed, int& total);
    bool IsMegaRewardClaimed(MissionTimeframe tf) const;
    bool CanClaimMegaReward(MissionTimeframe tf);
    void ClaimMegaReward(MissionTimeframe tf);

    int GetMilestoneMask(MissionTimeframe tf);
    bool IsMilestoneClaimed(MissionTimeframe tf, int threshold);
    bool CanClaimMilestone(MissionTimeframe tf, int threshold);
    int GetMilestoneGold(MissionTimeframe tf, int threshold) const;
    void ClaimMilestone(MissionTimeframe tf, int threshold);

    /// Unused by the game; kept for tools.
    std::vector<MissionData> BuildUniquePool(const std::vector<MissionData>& source, MissionTimeframe tf,
                                             const std::set<std::string>& excludeIds) const;
    void RemoveDuplicateActives(std::vector<MissionData>& list, MissionTimeframe tf) const;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnStart() override;

    void SanitizeActiveLists();
    static void DedupActiveById(std::vector<MissionData>& list);
    std::vector<MissionData> PickUniqueById(const std::vector<MissionData>& source, MissionTimeframe tf, int count,
                                            const std::set<std::string>& excludeIds) const;
    void BumpSetId(MissionTimeframe tf);
    std::vector<MissionData>* GetActiveList(MissionTimeframe tf);
    void ReplaceMissionInActiveList(MissionTimeframe tf, const MissionData& updated);
    void SetMilestoneClaimed(MissionTimeframe tf, int threshold);
    MissionsScriptableObject& Missions();
};
