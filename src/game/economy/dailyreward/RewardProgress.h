#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

/// The kinds of a day's reward, stored by name.
enum class RewardTypes { Coins = 0, Key = 1, CrateKey = 2, Gold = 3, ExclusivePaint = 4 };

const char* RewardTypeName(RewardTypes type);
/// Only the five names above.
std::optional<RewardTypes> RewardTypeNamed(const std::string& name);

/// One day of a reward week, as the claim sends it.
struct FirebaseDayReward {
    std::string type;  ///< a `RewardTypes` name; empty for an empty slot
    int amount = 0;
    bool isExclusivePaint = false;
};

/// One week of seven days; a new week has seven empty slots.
struct FirebaseWeekData {
    std::array<FirebaseDayReward, 7> days;
};

/// The player's way through the reward weeks.
struct PlayerRewardProgress {
    int currentWeek = 0;            ///< 0 is "WeekA", 1 is "WeekB"
    int dayIndex = 0;               ///< the next day to claim, 0 to 6
    std::int64_t lastClaimUtc = 0;  ///< UTC ticks; 0 is never
    std::vector<bool> claimed = std::vector<bool>(7, false);

    std::string ToJson() const;
    /// None for "null". Throws JsonError for a text that is not such a record.
    static std::optional<PlayerRewardProgress> FromJson(const std::string& text);
};

/// What the game asks of the backend to pay one day.
struct DailyRewardClaimRequest {
    int dayIndex = 0;
    int currentWeek = 0;
    std::string rewardType;
    int amount = 0;
    std::int64_t clientLastClaimUtc = 0;

    std::string ToJson() const;
};

/// The backend's answer.
struct DailyRewardClaimResult {
    bool success = false;
    std::string error;
    std::string rewardType;
    int amount = 0;
    std::optional<PlayerRewardProgress> progress;  ///< none when absent

    static DailyRewardClaimResult Fail(std::string message);
    /// None for "null". Throws JsonError for a text that is not such an answer.
    static std::optional<DailyRewardClaimResult> FromJson(const std::string& text);
};
