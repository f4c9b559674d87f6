/*
 * Builds the reward weeks from their table and finds the sprite for a reward kind.
 */
#include "game/economy/dailyreward/RewardsData.h"

#include "engine/core/JsonNode.h"

RewardsData RewardsData::FromJson(const JsonNode& table) {
    RewardsData data;
    for (const JsonNode& week : table["dailyRewrdsWeek"].Items()) {
        DailyRewards& days = data.dailyRewrdsWeek.emplace_back();
        for (const JsonNode& day : week["rewards"].Items()) {
            const std::optional<RewardTypes> type = RewardTypeNamed(day["types"].String(""));
            if (!type) {
                // The empty slot holds the day's place: without it an unknown third day would move
                // the fourth to index 2.
                days.rewards.emplace_back();
                continue;
            }
            // A day that does not state the flag gets it from its kind, true for ExclusivePaint
            // alone.
            days.rewards.push_back(WeekData{*type, day["amount"].Int(0),
                                            day["isExclusivePaint"].Bool(*type == RewardTypes::ExclusivePaint)});
        }
    }
    return data;
}

const Sprite* RewardIcon::Find(RewardTypes type) const {
    // The result points into `images`, so it lasts only until that list changes.
    for (const ReawardImages& entry : images)
        if (entry.rewardType == type && entry.image) return &entry.image;
    return nullptr;
}
