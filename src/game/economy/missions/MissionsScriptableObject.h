#pragma once

#include <vector>

#include "engine/core/DateTime.h"
#include "game/economy/missions/MissionData.h"

class JsonNode;

/// The mission pools, and the live sets drawn from them. It lives in memory only: each run starts from the table.
struct MissionsScriptableObject {
    bool firstTime = false;  ///< the current sets have been drawn
    std::vector<MissionData> activeDailyMissions;
    std::vector<MissionData> activeWeeklyMissions;
    std::vector<MissionData> allDailyMissions;
    std::vector<MissionData> allWeeklyMissions;
    std::vector<MissionData> allTimeMissions;  ///< definitions and live state at once
    DateTime dailyMissionResetTime;
    DateTime weeklyMissionResetTime;

    /// Reads the mission table. Throws JsonError, which names the field, for a broken one.
    static MissionsScriptableObject FromJson(const JsonNode& table);
};
