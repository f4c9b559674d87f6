/*
 * Builds the mission tables from JSON: FromJson reads the three lists, each entry becoming a
 * mission stamped with its list's timeframe and carrying its rewards. Duplicate or blank IDs are
 * not filtered here; MissionsHandler does that when it starts or draws a set.
 */
#include "game/economy/missions/MissionsScriptableObject.h"

#include "engine/core/JsonNode.h"

namespace {

RewardData ReadReward(const JsonNode& entry) {
    return {.rewardType = entry["type"].Enum<RewardType>({"Coins", "XP", "Gold", "Paint", "Decal"}),
            .rewardValue = entry["value"].Int()};
}

// Progress and the completed and claimed flags are not read from the table. A missing difficulty
// means Easy.
MissionData ReadMission(const JsonNode& entry, MissionTimeframe timeframe) {
    MissionData mission{
        .missionID = entry["id"].String(),
        .missionTimeframe = timeframe,
        .missionType = entry["type"].Enum<MissionType>(
            {"Driving", "Skarvel", "Challenge", "Tricks", "Multiplayer", "Near_Misses", "Refueling", "Ads", "Coins",
             "Fuel", "Drift", "Distance", "XP", "CustomizeCar", "Tuning", "BuyCars", "Tandem"}),
        .missionDifficulty = entry["difficulty"].Exists()
                                 ? entry["difficulty"].Enum<MissionDifficulty>({"Easy", "Challenging"})
                                 : MissionDifficulty::Easy,
        .missionDescription = entry["en"].String(),
        .missionDescriptionArabic = entry["ar"].String(),
        .targetValue = entry["target"].Int(),
    };
    // A target of 0 would let UpdateProgress complete the mission on a count of 0.
    if (mission.targetValue < 1) entry["target"].Fail("must be 1 or more");
    for (const JsonNode& reward : entry["rewards"].Items()) mission.rewards.push_back(ReadReward(reward));
    return mission;
}

std::vector<MissionData> ReadList(const JsonNode& list, MissionTimeframe timeframe) {
    std::vector<MissionData> missions;
    for (const JsonNode& entry : list.Items()) missions.push_back(ReadMission(entry, timeframe));
    return missions;
}

}  // namespace

// The daily and weekly lists are pools only, and the active sets stay empty until MissionsHandler
// draws them. The all-time list is itself the active one, so progress is written straight into it.
// A missing firstTime reads as false, which makes the handler draw both sets at its start.
MissionsScriptableObject MissionsScriptableObject::FromJson(const JsonNode& table) {
    return {.firstTime = table["firstTime"].Bool(false),
            .allDailyMissions = ReadList(table["daily"], MissionTimeframe::Daily),
            .allWeeklyMissions = ReadList(table["weekly"], MissionTimeframe::Weekly),
            .allTimeMissions = ReadList(table["allTime"], MissionTimeframe::AllTime)};
}
