#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"

namespace SkarvelMirvo::Leaderboard {

/// The statistic that a board ranks. The values are part of the board ids' order on the screen.
enum class LeaderboardType : int32_t {
    TiresPopped = 0,
    LongestDrift = 1,
    TopSpender = 2,
    TrafficHighScore = 3,
    MostExperienced = 4,
    TandemHighScore = 5,
};

enum class LeaderboardPeriod : int32_t { Weekly = 0, Monthly = 1 };

inline constexpr LeaderboardPeriod kPeriods[] = {LeaderboardPeriod::Weekly, LeaderboardPeriod::Monthly};

const char* NameOf(LeaderboardType type);
const char* NameOf(LeaderboardPeriod period);

/// One record as the screens show it.
struct LeaderboardEntry {
    std::string playerID;
    std::string playerName;  ///< the owner's account name, not the profile's
    int32_t level = 0;       ///< from the metadata; 0 without
    int64_t score = 0;
    int32_t rank = 0;  ///< 1 for the best
    std::string avatarUrl;
    int64_t timestamp = DateTime::UtcNow().UnixSeconds();  ///< when the record was made, Unix seconds
};

/// What the game writes beside each score.
struct LeaderboardMetadata {
    int32_t level = 0;
    std::string avatarUrl;

    /// Compact, with exactly these two members in this order.
    std::string ToJson() const;
    /// Members are matched by name; a missing one keeps its default. Throws on text that is not a JSON object.
    static LeaderboardMetadata FromJson(const std::string& text);
};

}  // namespace SkarvelMirvo::Leaderboard

/// One board as the panel receives it.
struct LeaderboardViewData {
    std::vector<SkarvelMirvo::Leaderboard::LeaderboardEntry> entries;  ///< best first
    DateTime resetTime{DateTime::kMaxTicks};                           ///< the largest when unknown

    static constexpr DateTime kNoResetTime{DateTime::kMaxTicks};
};
