/*
 * Fills a statistics page in two independent steps: ShowPlayerStats writes the counters, SetFiller
 * the level and the experience bar. Both write through SetLabel, so a page may lack any of the
 * labels.
 */
#include "game/social/profile/StatisticsLabels.h"

#include <fmt/format.h>

#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "game/economy/levels/LevelsScriptable.h"
#include "game/playerdata/records/ProfileData.h"
#include "game/social/profile/LevelProgress.h"

void SetLabel(Label* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

void StatisticsLabels::ShowPlayerStats(const PlayerStats& stats, int carsCollected) const {
    SetLabel(longestDriftText, fmt::format("{} m", stats.longestDriftChain));
    SetLabel(dailyLoginsText, std::to_string(stats.consecutiveDailyLogins));
    SetLabel(goldSpentText, std::to_string(stats.goldSpent));
    SetLabel(carsCollectedText, std::to_string(carsCollected));
    SetLabel(highestSkarvelText, std::to_string(stats.highestSkarvelPoints));
    SetLabel(distanceDrivenText, fmt::format("{} km", stats.distanceDriven));
    SetLabel(mvpWins, std::to_string(stats.mvpWins));
}

// Without a bar image nothing is written, not even the level. With an image but no level table,
// the bar and its text stay as they were and just the level number changes.
void StatisticsLabels::SetFiller(int level, float xp) const {
    if (!ImageFiller) return;
    if (levels && !levels->AllLevels.empty()) {
        const LevelProgress progress = LevelProgress::Of(*levels, level, xp);
        ImageFiller->fillAmount = progress.Fill();
        SetLabel(xptextonbar, progress.BarText());
    }
    SetLabel(currentLvlTxt, std::to_string(level));
}
