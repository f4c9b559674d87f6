#pragma once

#include <optional>
#include <vector>

#include "engine/ui/Sprite.h"
#include "game/economy/dailyreward/RewardProgress.h"

class JsonNode;

/// The two reward weeks of the seven-day reward, as the designers set them: index 0 is "WeekA", 1 is "WeekB".
struct RewardsData {
    struct WeekData {
        RewardTypes types = RewardTypes::Coins;
        int amount = 0;
        bool isExclusivePaint = false;
    };
    struct DailyRewards {
        std::vector<std::optional<WeekData>> rewards;  ///< day 1 first; only the first seven count
    };

    std::vector<DailyRewards> dailyRewrdsWeek;

    /// Reads the weeks table. A day of an unknown kind stays empty.
    static RewardsData FromJson(const JsonNode& table);
};

/// The icon of each reward kind: the first entry of a kind that has a sprite.
struct RewardIcon {
    struct ReawardImages {
        RewardTypes rewardType = RewardTypes::Coins;
        Sprite image;
    };

    std::vector<ReawardImages> images;

    const Sprite* Find(RewardTypes type) const;
};
