/*
 * Counts consecutive login days by comparing today's day number, the server time in seconds
 * divided by 86,400, with the stored one, and saves when the day has changed.
 */
#include "game/social/profile/DailyLoginSteak.h"

#include "engine/math/Scalar.h"
#include "game/economy/time/FireBaseTimers.h"
#include "game/playerdata/DataHandler.h"

namespace {

constexpr int64_t kSecondsADay = 86'400;

}  // namespace

DateTime DailyLoginSteak::GetServerTime() {
    return FireBaseTimers::GetServerTimeUtcNow();
}

int64_t DailyLoginSteak::GetServerTimeUnix() {
    return GetServerTime().UnixSeconds();
}

void DailyLoginSteak::CheckDailyLogin() {
    const auto data = DataHandler::TryGetExisting();
    if (!data) return;
    PlayerStats& stats = data->inGameData->playerData.playerStats;
    const int64_t today = GetServerTimeUnix() / kSecondsADay;
    const int64_t last = stats.lastDailyLoginDay;
    // A stored day of 0 means no login yet. With 20000 stored, day 20000 returns here, 20001 adds
    // one, and 20005 starts again at 1.
    if (last != 0 && today == last) return;
    const bool nextDay = last != 0 && today == last + 1;
    stats.consecutiveDailyLogins = nextDay ? math::SaturatingAdd(stats.consecutiveDailyLogins, 1) : 1;
    stats.lastDailyLoginDay = today;
    data->SaveData(true);
}
