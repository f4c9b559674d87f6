#pragma once

#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "game/social/leaderboard/LeaderboardTypes.h"

namespace backend {
struct LeaderboardRecord;
}

namespace SkarvelMirvo::Leaderboard {

/// The only code that talks to the backend about leaderboards. It reads the client and the session at each operation
/// and keeps neither.
class NakamaLeaderboardService : public Component {
public:
    static constexpr int SubmitMaxRetries = 3;  ///< attempts in all
    static constexpr double SubmitRetryBaseDelaySeconds = 2.0;

    /// The registered one; check it with `IsLive`.
    static inline Ref<NakamaLeaderboardService> Instance;

    static std::string GetLeaderboardId(LeaderboardType type, LeaderboardPeriod period);

    /// True when a write was acknowledged. The waits between attempts count real time.
    static Task<bool> SubmitScore(LeaderboardType type, LeaderboardPeriod period, int64_t score, int32_t level,
                                  std::string avatarUrl);
    /// The best `limit` records, best first; empty without a session. Fails when the listing fails.
    static Task<std::vector<LeaderboardEntry>> FetchLeaderboard(LeaderboardType type, LeaderboardPeriod period,
                                                                int32_t limit);
    /// The board's next reset in UTC, or `LeaderboardViewData::kNoResetTime`.
    static Task<DateTime> GetNextResetTime(LeaderboardType type, LeaderboardPeriod period);

    /// One record as the screens show it. A record whose metadata cannot be read counts as one without.
    static LeaderboardEntry ToEntry(const backend::LeaderboardRecord& record);

private:
    void OnCreate() override;
};

}  // namespace SkarvelMirvo::Leaderboard
