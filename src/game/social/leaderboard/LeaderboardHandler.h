#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "game/social/leaderboard/LeaderboardTypes.h"

/// What the integration and the panel call: it checks that the service is there and that the player has a full
/// account, adds the player's level, and reads a board with its reset time.
class LeaderboardHandler : public Component {
public:
    static constexpr int kShownRecords = 50;

    static inline Ref<LeaderboardHandler> Instance;

    /// The top records and the reset time. A failed listing gives no entries and a reset time of now.
    static Task<LeaderboardViewData> GetLeaderboardData(SkarvelMirvo::Leaderboard::LeaderboardType type,
                                                        SkarvelMirvo::Leaderboard::LeaderboardPeriod period);
    /// Starts a submission for the signed-in player and returns at once. Guests never reach a board.
    static void SubmitPlayerScore(SkarvelMirvo::Leaderboard::LeaderboardType type,
                                  SkarvelMirvo::Leaderboard::LeaderboardPeriod period, int64_t score);
    static Task<DateTime> GetResetTimeOnly(SkarvelMirvo::Leaderboard::LeaderboardType type,
                                           SkarvelMirvo::Leaderboard::LeaderboardPeriod period);

private:
    void OnCreate() override;
};
