#pragma once

#include <vector>

#include "server/backend/api/BoardRules.h"
#include "server/backend/api/Route.h"
#include "server/backend/store/LeaderboardStore.h"

namespace backend {

struct BackendOptions;

/// The calls under /v2/leaderboard. A record always belongs to the caller who writes it, and holds only a score that
/// the board's rules take.
class LeaderboardApi {
public:
    /// Also removes the records above what a board takes, which servers before these rules kept.
    LeaderboardApi(Database& database, const BackendOptions& options);

    void AddRoutes(std::vector<Route>& routes);

private:
    nlohmann::json Write(const Call& call);
    nlohmann::json List(const Call& call);

    /// The board's current period, after the records of the ended ones are gone. Refuses an unknown board.
    BoardPeriod CurrentPeriod(const Call& call);
    nlohmann::json ToJson(const Call& call, const BoardPeriod& period, const RecordRow& record, std::int64_t rank);

    LeaderboardStore boards;
    BoardRules rules;
};

}  // namespace backend
