/*
 * Walks the reward screens opened from the garage: the daily reward before and after its claim,
 * the missions and the Ramadan calendar. The last two write progress straight into the game's own
 * objects instead of playing for it.
 */
#include "engine/core/Clock.h"
#include "game/economy/missions/MissionsHandler.h"
#include "game/economy/ramadan/RamadanRewards.h"
#include "game/playerdata/DataHandler.h"
#include "game/shell/hub/GarageManager.h"
#include "tour/Tour.h"

TEST_P(Tour, DailyReward) {
    game.StartInGarage({.coins = 12'500, .gold = 340, .keys = 7, .xp = 1'820});
    Shoot("garage-menu");
    game.Tap("Rewards").AwaitSight("Claim Now");
    Shoot("daily-reward-ready");
    game.Tap("Claim Now").Step(1);
    Shoot("daily-reward-counting-down");
}

TEST_P(Tour, Missions) {
    game.StartInGarage();
    auto& missions = *MissionsHandler::TryGetExisting();
    for (int i = 0; i < 3; ++i) {
        const MissionData& mission = missions.GetActiveDailyMissions()[i];
        // Reports a mission's whole target in one call. The loop needs at least three active daily
        // missions.
        missions.UpdateProgress(mission.missionType, mission.targetValue);
    }
    game.Tap("Missions").AwaitSight("Set Reward");
    Shoot("missions-daily");
    game.Tap("Milestone 1");
    Shoot("missions-daily-milestone");
    game.Tap("missions.weekly");
    Shoot("missions-weekly");
    game.Tap("missions.all_time");
    Shoot("missions-all-time");
}

TEST_P(Tour, RamadanCalendar) {
    game.StartInGarage({.gold = 40});
    GarageManager::Instance()->ShowRamadanRewards();
    game.AwaitSight("Welcome Gift");
    Shoot("ramadan-welcome");
    game.Tap("Take Gift");
    Shoot("ramadan-open-day");

    ProgressRecord& record = *DataHandler::Instance()->inGameData;
    record.ramadanCurrentDay = 5;
    // With day 5 current, day 3 is the one earlier day not in this list, which makes it the missed
    // day tapped below.
    record.ramadanClaimedDays = {1, 2, 4};
    auto calendar = RamadanDailyRewardSystem::DailyRewardManager::Instance();
    // The record was changed without the calendar knowing, so it has to load again before it
    // redraws.
    calendar->LoadData();
    calendar->RefreshUI();
    Shoot("ramadan-past-and-future");
    game.Tap("Day 3");
    Shoot("ramadan-missed-day");
    game.Tap("ramadan.missed_cancel").Tap("15 - 21");
    Shoot("ramadan-plate-day");
}
