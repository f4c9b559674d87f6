#pragma once

#include <memory>

#include "engine/scene/Component.h"

class Label;
class Picture;
struct LevelsScriptable;

/// The statistics page of the profile, drawn from the record each time it shows.
class PlayerStatsShower : public Component {
public:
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

    void ShowPlayerStats();

private:
    void OnEnable() override { ShowPlayerStats(); }
    void SetFiller();
};

/// Writes `text` to a label that may be missing.
void SetLabel(Label* label, std::string text);
