/*
 * Hands the statistics, the number of unlocked cars, the level and the XP to the labels; without
 * player data they stay unchanged.
 */
#include "game/social/profile/PlayerStatsShower.h"

#include "game/playerdata/DataHandler.h"

void PlayerStatsShower::ShowPlayerStats() {
    const auto data = DataHandler::TryGetExisting();
    if (!data) return;
    const int cars = data->TotalUnlockedCars();
    const PlayerData& pd = data->inGameData->playerData;
    labels.ShowPlayerStats(pd.playerStats, cars);
    labels.SetFiller(pd.currentLevel, pd.XP);
}
