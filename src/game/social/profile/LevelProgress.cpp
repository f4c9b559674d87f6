/*
 * Places a player's total XP between the thresholds of their level and the next, for a progress
 * bar and its text.
 */
#include "game/social/profile/LevelProgress.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/economy/levels/LevelsScriptable.h"

LevelProgress LevelProgress::Of(const LevelsScriptable& levels, int level, float xp) {
    const int top = std::max(static_cast<int>(levels.AllLevels.size()) - 1, 0);
    const int kept = std::clamp(level, 0, top);
    const float current = levels.GetPointsTillLevel(kept);
    // At the top level both thresholds are the same, so the span is 0 and Fill returns 1 without
    // dividing.
    const float next = levels.GetPointsTillLevel(std::min(kept + 1, top));
    return {current, next - current, xp - current};
}

float LevelProgress::Fill() const {
    if (span <= 0.f) return 1.f;
    return std::clamp(xpIntoLevel / span, 0.f, 1.f);
}

std::string LevelProgress::BarText() const {
    return fmt::format("{}/{}", xpIntoLevel, span);
}
