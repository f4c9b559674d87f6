#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"

namespace backend {

class Database;

/// When a board starts again from nothing.
enum class BoardReset { Weekly, Monthly };

/// A board's current period: records written within it count, all others are gone.
struct BoardPeriod {
    DateTime start;
    DateTime end;  ///< the next reset

    static BoardPeriod Around(BoardReset reset, DateTime now);
};

struct RecordRow {
    std::string ownerId;
    std::string username;
    std::int64_t score = 0;
    std::int64_t subscore = 0;
    std::string metadata;
    std::int64_t createTicks = 0;
    std::int64_t updateTicks = 0;
    std::int64_t reachedTicks = 0;  ///< when the score was reached, which breaks ties
};

/// Where a listing stopped: the last record passed and its rank.
struct RecordPosition {
    std::int64_t rank = 0;
    std::int64_t score = 0;
    std::int64_t subscore = 0;
    std::int64_t reachedTicks = 0;
    std::string ownerId;
};

/// The table of boards and the table of their records. Every board is ranked best first and keeps each owner's best.
/// Records reference `users(id)`, so that a deleted account leaves none behind.
class LeaderboardStore {
public:
    explicit LeaderboardStore(Database& database);

    std::optional<BoardReset> ResetOf(const std::string& boardId);
    std::vector<std::string> Ids();

    /// Keeps the better of `record` and the owner's record of the period, and gives the stored one.
    RecordRow Write(const std::string& boardId, const BoardPeriod& period, const RecordRow& record);

    /// The records after `after` (from the top when it is empty), best first.
    std::vector<RecordRow> List(const std::string& boardId, const BoardPeriod& period,
                                const std::optional<RecordPosition>& after, int limit);
    std::optional<RecordRow> Find(const std::string& boardId, const BoardPeriod& period, const std::string& ownerId);
    /// 1 plus the number of records of the period that stand ahead of `record`.
    std::int64_t RankOf(const std::string& boardId, const BoardPeriod& period, const RecordRow& record);

    /// Removes the records of the periods that ended before `period`.
    void RemoveEnded(const std::string& boardId, const BoardPeriod& period);
    /// Removes the records of every period with a score above `score`.
    void RemoveAbove(const std::string& boardId, std::int64_t score);

private:
    Database& database;
};

}  // namespace backend
