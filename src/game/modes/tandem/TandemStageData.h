#pragma once

#include <memory>
#include <string>
#include <vector>

namespace TandemMode {

/// One rung of the tandem ladder: its ghost run, its zones, its star scores and what every attempt pays.
struct TandemStageData {
    std::string stageId;  ///< unique; the key of the saved progress
    std::string displayName;
    std::string displayNameArabic;
    int stageOrder = 0;  ///< 0 is the first
    std::string replayFilename;
    float ghostSpeedScale = 1.f;  ///< 0 or less lets the mode fit it to the player's car
    float perfectZoneMin = 3.f;   ///< m
    float perfectZoneMax = 5.f;   ///< m
    float goodZoneMax = 10.f;     ///< m
    int coinReward = 0;
    int goldReward = 0;
    int keyReward = 0;
    int xpReward = 0;
    int carRewardId = -1;  ///< -1 for none
    int oneStarScore = 0;
    int twoStarScore = 0;
    int threeStarScore = 0;
    bool unlockedByDefault = false;
};

using StagePtr = std::shared_ptr<const TandemStageData>;

/// The ladder, in order.
struct TandemStageDatabase {
    std::vector<StagePtr> stages;

    /// The first with that id or order; null when there is none.
    StagePtr GetStage(const std::string& stageId) const;
    StagePtr GetStageByOrder(int order) const;
    int StageCount() const { return static_cast<int>(stages.size()); }
};

}  // namespace TandemMode
