#pragma once

#include <string>
#include <vector>

/// What a mission counts. The numbers are those of the mission table.
enum class MissionType {
    Driving = 0,  ///< whole km at the end of a drive
    Skarvel = 1,  ///< the drive's points
    Challenge = 2,
    Tricks = 3,
    Multiplayer = 4,
    Near_Misses = 5,
    Refueling = 6,
    Ads = 7,
    Coins = 8,
    Fuel = 9,
    Drift = 10,
    Distance = 11,
    XP = 12,
    CustomizeCar = 13,
    Tuning = 14,
    BuyCars = 15,
    Tandem = 16,
};

enum class MissionTimeframe { Daily = 0, Weekly = 1, AllTime = 2 };
enum class MissionDifficulty { Easy = 0, Challenging = 1 };
enum class LevelDependency { Any = 0, Level1 = 1, Level2 = 2 };
enum class RewardType { Coins = 0, XP = 1, Gold = 2, Paint = 3, Decal = 4 };

struct RewardData {
    RewardType rewardType = RewardType::Coins;
    int rewardValue = 0;
};

/// One mission, copied in and out of its list.
struct MissionData {
    std::string missionID;  ///< unique within the daily and weekly sets together
    MissionTimeframe missionTimeframe = MissionTimeframe::Daily;
    MissionType missionType = MissionType::Driving;
    MissionDifficulty missionDifficulty = MissionDifficulty::Easy;
    std::string missionDescription;
    std::string missionDescriptionArabic;
    int currentProgress = 0;
    int targetValue = 1;
    std::vector<RewardData> rewards;
    bool isLevelDependent = false;
    LevelDependency levelDependency = LevelDependency::Any;
    bool isCompleted = false;
    bool isClaimed = false;
};
