/*
 * Stands between the game and NakamaLeaderboardService, checking preconditions before each call
 * and turning failed reads into values that can be shown. Submissions run on their own and leave
 * their outcome in the log, while reads are awaited by the caller.
 */
#include "game/social/leaderboard/LeaderboardHandler.h"

#include "game/playerdata/DataHandler.h"
#include "game/social/leaderboard/NakamaLeaderboardService.h"

using namespace SkarvelMirvo::Leaderboard;

namespace {

Task<> Submit(LeaderboardType type, LeaderboardPeriod period, int64_t score) {
    if (!NakamaLeaderboardService::Instance) {
        Log::Error("[LeaderboardHandler] NakamaLeaderboardService not initialized");
        co_return;
    }
    const auto data = DataHandler::TryGetExisting();
    // The store is tested first because the other two conditions read through it.
    if (!data || !data->inGameData->loggedIn || data->inGameData->isGuest) {
        Log::Warning("[LeaderboardHandler] Guest or not logged in — skipping submit");
        co_return;
    }
    const int32_t level = data->inGameData->playerData.currentLevel;
    const bool submitted = co_await NakamaLeaderboardService::SubmitScore(type, period, score, level, "");
    if (submitted) {
        Log::Info("[LeaderboardHandler] Score submitted: {} to {}-{}", score, NameOf(type), NameOf(period));
    } else {
        Log::Warning("[LeaderboardHandler] Score submission ultimately failed: {} to {}-{}", score, NameOf(type),
                     NameOf(period));
    }
}

}  // namespace

// The first instance keeps the place; a later one destroys its own object and leaves Instance
// alone.
void LeaderboardHandler::OnCreate() {
    if (Instance && Instance.Get() != this) return GetObject().Destroy();
    Instance = this;
}

Task<LeaderboardViewData> LeaderboardHandler::GetLeaderboardData(LeaderboardType type, LeaderboardPeriod period) {
    // Starts as the failure result, so each early exit can return it as it is. A reset time of now
    // has passed by the time it is drawn, so the timer shows zeros.
    LeaderboardViewData view{.resetTime = DateTime::UtcNow()};
    if (!NakamaLeaderboardService::Instance) {
        Log::Error("[LeaderboardHandler] NakamaLeaderboardService missing.");
        co_return view;
    }
    try {
        // The entries are stored before the reset time is requested, so if only the second call
        // throws, the records are still returned.
        view.entries = co_await NakamaLeaderboardService::FetchLeaderboard(type, period, kShownRecords);
        view.resetTime = co_await NakamaLeaderboardService::GetNextResetTime(type, period);
    } catch (const std::exception& error) {
        Log::Error("[LeaderboardHandler] GetLeaderboardData failed: {}", error.what());
    }
    co_return view;
}

void LeaderboardHandler::SubmitPlayerScore(LeaderboardType type, LeaderboardPeriod period, int64_t score) {
    Submit(type, period, score);
}

Task<DateTime> LeaderboardHandler::GetResetTimeOnly(LeaderboardType type, LeaderboardPeriod period) {
    // Unlike GetLeaderboardData, failure here yields kNoResetTime, which
    // LeaderboardManager::FormatTimeRemaining draws as dashes rather than as a reset that is due.
    if (!NakamaLeaderboardService::Instance) co_return LeaderboardViewData::kNoResetTime;
    try {
        co_return co_await NakamaLeaderboardService::GetNextResetTime(type, period);
    } catch (const std::exception&) {
        co_return LeaderboardViewData::kNoResetTime;
    }
}
