#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"

class Label;
class Picture;
struct LevelsScriptable;
struct PlayerStats;

/// The labels of a statistics page, the player's own or another player's, and its experience bar.
struct StatisticsLabels {
    Ref<Label> longestDriftText;
    Ref<Label> dailyLoginsText;
    Ref<Label> goldSpentText;
    Ref<Label> carsCollectedText;
    Ref<Label> highestSkarvelText;
    Ref<Label> distanceDrivenText;
    Ref<Label> mvpWins;
    Ref<Label> xptextonbar;
    Ref<Label> currentLvlTxt;
    Ref<Picture> ImageFiller;
    std::shared_ptr<const LevelsScriptable> levels;

    void ShowPlayerStats(const PlayerStats& stats, int carsCollected) const;
    /// A level past the table counts as the top level, which shows a full bar.
    void SetFiller(int level, float xp) const;
};

/// Writes `text` to a label that may be missing.
void SetLabel(Label* label, std::string text);
