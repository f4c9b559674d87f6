#pragma once

#include <string>

struct LevelsScriptable;

/// How far a player is inside their level. A level outside the table counts as the nearest one in it, so a save or a
/// peer cannot reach past the table.
struct LevelProgress {
    float current = 0.f;  ///< XP at which the level began
    float span = 0.f;     ///< XP from there to the next level; 0 at the top level
    float xpIntoLevel = 0.f;

    static LevelProgress Of(const LevelsScriptable& levels, int level, float xp);

    /// The share of the level done, within 0 to 1; a full bar at the top level.
    float Fill() const;
    /// "done/span", in the shortest form of each number.
    std::string BarText() const;
};
