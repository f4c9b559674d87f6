/*
 * Loads the level table and relates XP to its rows. Each row holds only the XP added to the rows
 * before it, so both queries build running sums. FromJson refuses negative XP, which keeps those
 * sums from falling and lets the search stop at the first row out of reach.
 */
#include "game/economy/levels/LevelsScriptable.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/JsonNode.h"
#include "engine/core/Log.h"

std::vector<int> LevelsScriptable::GetLevelsToUnlockByXP(int xp) const {
    std::vector<int> reached;
    // Wider than the rows' int, so adding large requirements does not overflow.
    int64_t sum = 0;
    for (int index = 0; index < std::ssize(AllLevels); ++index) {
        sum += AllLevels[index].xpRequired;
        Log::Warning("index is {}", index);
        // Meeting a threshold exactly is enough. Rows of 0, 100 and 150 have thresholds 0, 100 and
        // 250, so 120 XP gives rows 0 and 1.
        if (sum > xp) break;
        reached.push_back(index);
    }
    return reached;
}

float LevelsScriptable::GetPointsTillLevel(int level) const {
    // A level past the end gets the last row's threshold; a negative one skips the loop and gives
    // 0.
    const int last = std::min(level, static_cast<int>(std::ssize(AllLevels)) - 1);
    double sum = 0;
    for (int index = 0; index <= last; ++index) sum += AllLevels[index].xpRequired;
    return static_cast<float>(sum);
}

LevelsScriptable LevelsScriptable::FromJson(const JsonNode& table) {
    LevelsScriptable levels;
    for (const JsonNode& row : table["levels"].Items()) {
        // "xp" has no default, unlike the awards. The presence of "car" or "plate" sets the flag,
        // which tells index 0 from no unlock.
        Level level{.xpRequired = row["xp"].Int(),
                    .goldAward = row["gold"].Int(0),
                    .coinsAward = row["coins"].Int(0),
                    .unlocksCar = row.Has("car"),
                    .carIndex = row["car"].Int(0),
                    .unlocksPlate = row.Has("plate"),
                    .plateIndex = row["plate"].Int(0)};
        if (level.xpRequired < 0 || level.goldAward < 0 || level.coinsAward < 0)
            throw std::invalid_argument("A level's XP and awards must not be negative.");
        levels.AllLevels.push_back(level);
    }
    if (levels.AllLevels.empty()) throw std::invalid_argument("The level table needs at least one row.");
    return levels;
}
