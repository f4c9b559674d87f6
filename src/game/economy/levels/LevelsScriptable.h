#pragma once

#include <vector>

class JsonNode;

/// One row of the level table. A level is known by its row.
struct Level {
    int xpRequired = 0;  ///< XP on top of the rows before it
    int goldAward = 0;
    int coinsAward = 0;
    bool unlocksCar = false;
    int carIndex = 0;  ///< catalogue index; put on sale, not given
    bool unlocksPlate = false;
    int plateIndex = 0;  ///< row of the plate catalogue; put on sale, not given
};

/// The XP level table. The threshold of a level is the sum of `xpRequired` of the rows up to it.
struct LevelsScriptable {
    std::vector<Level> AllLevels;

    /// The rows reached with `xp`, from row 0.
    std::vector<int> GetLevelsToUnlockByXP(int xp) const;

    /// The threshold of `level`, which is kept within the table.
    float GetPointsTillLevel(int level) const;

    /// Reads data/economy/levels.json. Throws on a missing member or an empty table.
    static LevelsScriptable FromJson(const JsonNode& table);
};
