#pragma once

#include <vector>

#include "server/backend/api/Route.h"
#include "server/backend/store/LeaderboardStore.h"

namespace backend {

/// The calls under /v2/leaderboard. A record always belongs to the caller who writes it.
class LeaderboardApi {
public:
    explicit LeaderboardApi(Database& database) : boards(database) {}

    void AddRoutes(std::vector<Route>& routes);

private:
    nlohmann::json Write(const Call& call);
    nlohmann::json List(const Call& call);

    /// The board's current period, after the records of the ended ones are gone. Refuses an unknown board.
    BoardPeriod CurrentPeriod(const Call& call);
    nlohmann::json ToJson(const Call& call, const BoardPeriod& period, const RecordRow& record, std::int64_t rank);

    LeaderboardStore boards;
};

}  // namespace backend
