#include "game/social/profile/PlayerStatsShower.h"

#include <fmt/format.h>

#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "game/economy/levels/LevelsScriptable.h"
#include "game/playerdata/DataHandler.h"
#include "game/social/profile/LevelProgress.h"

void SetLabel(Label* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

void PlayerStatsShower::ShowPlayerStats() {
    const auto data = DataHandler::TryGetExisting();
    if (!data) return;
    const int cars = data->TotalUnlockedCars();
    const PlayerStats& stats = data->inGameData->playerData.playerStats;
    SetLabel(longestDriftText, fmt::format("{} m", stats.longestDriftChain));
    SetLabel(dailyLoginsText, std::to_string(stats.consecutiveDailyLogins));
    SetLabel(goldSpentText, std::to_string(stats.goldSpent));
    SetLabel(carsCollectedText, std::to_string(cars));
    SetLabel(highestSkarvelText, std::to_string(stats.highestSkarvelPoints));
    SetLabel(distanceDrivenText, fmt::format("{} km", stats.distanceDriven));
    SetLabel(mvpWins, std::to_string(stats.mvpWins));
    SetFiller();
}

void PlayerStatsShower::SetFiller() {
    const auto data = DataHandler::TryGetExisting();
    if (!ImageFiller || !data) return;
    const PlayerData& pd = data->inGameData->playerData;
    if (levels && !levels->AllLevels.empty()) {
        const LevelProgress progress = LevelProgress::Of(*levels, pd.currentLevel, pd.XP);
        ImageFiller->fillAmount = progress.Fill();
        SetLabel(xptextonbar, progress.BarText());
    }
    SetLabel(currentLvlTxt, std::to_string(pd.currentLevel));
}
