/*
 * Ranks players on a fixed set of boards, with one record for each owner, board and period.
 * BoardPeriod::Around turns the present time into a period, whose start is the key that the other
 * calls store and search by. Write merges a new result into the owner's record, while List and
 * RankOf read the same four-part order: higher score, higher subscore, earlier reached, smaller
 * owner id. Old periods stay in the table until RemoveEnded deletes them.
 */
#include "server/backend/store/LeaderboardStore.h"

#include <array>
#include <utility>

#include "server/backend/store/Database.h"

namespace backend {
namespace {

// LeaderboardTotals finds these boards by putting `weekly_` or `monthly_` before a statistic's
// name, so the ids must keep that form.
constexpr std::array<std::pair<const char*, BoardReset>, 12> kBoards{{
    {"weekly_tirespopped", BoardReset::Weekly},
    {"weekly_longestdrift", BoardReset::Weekly},
    {"weekly_topspender", BoardReset::Weekly},
    {"weekly_traffichighscore", BoardReset::Weekly},
    {"weekly_mostexperienced", BoardReset::Weekly},
    {"weekly_tandemhighscore", BoardReset::Weekly},
    {"monthly_tirespopped", BoardReset::Monthly},
    {"monthly_longestdrift", BoardReset::Monthly},
    {"monthly_topspender", BoardReset::Monthly},
    {"monthly_traffichighscore", BoardReset::Monthly},
    {"monthly_mostexperienced", BoardReset::Monthly},
    {"monthly_tandemhighscore", BoardReset::Monthly},
}};

constexpr int kDaysAWeek = 7;
constexpr int kMonthsAYear = 12;

// The columns are read by position: every SELECT passed here must list them in this order, which
// is also that of RecordRow's fields.
RecordRow ReadRecord(const Rows& rows) {
    return {rows.Text(0), rows.Text(1),    rows.Integer(2), rows.Integer(3),
            rows.Text(4), rows.Integer(5), rows.Integer(6), rows.Integer(7)};
}

}  // namespace

// The start is the first moment of the week or month, and the end is the start of the next one.
BoardPeriod BoardPeriod::Around(BoardReset reset, DateTime now) {
    const DateTime today = now.Date();
    if (reset == BoardReset::Weekly) {
        // Counts Sunday as 0: Monday (1) gives 7 % 7 = 0 days back, Wednesday (3) gives 2, and
        // Sunday gives 6, so that it closes the week rather than opening it.
        const int sinceMonday = (today.DayOfWeek() + kDaysAWeek - 1) % kDaysAWeek;
        const DateTime monday = today.AddDays(-sinceMonday);
        return {monday, monday.AddDays(kDaysAWeek)};
    }
    DateTime::Fields first = today.ToFields();
    // Set before the copy is made, since a day such as the 31st may not exist in the next month.
    first.day = 1;
    DateTime::Fields next = first;
    // December gives 12 / 12 = 1 year more and month 12 % 12 + 1 = 1; November adds no year and
    // gives month 12.
    next.year += first.month / kMonthsAYear;
    next.month = first.month % kMonthsAYear + 1;
    // The last month that DateTime can hold has no next one, so its period ends at the largest
    // time instead.
    const DateTime end = DateTime::FromFields(next).value_or(DateTime{DateTime::kMaxTicks});
    return {*DateTime::FromFields(first), end};
}

LeaderboardStore::LeaderboardStore(Database& database) : database(database) {
    // The ranking index has the columns and directions of List's ORDER BY, so that a page can be
    // read without sorting the whole board. Change the two together, and RankOf with them.
    database.Execute(R"(
        CREATE TABLE IF NOT EXISTS leaderboards (
            id TEXT PRIMARY KEY,
            reset INTEGER NOT NULL);
        CREATE TABLE IF NOT EXISTS leaderboard_records (
            board_id TEXT NOT NULL REFERENCES leaderboards(id) ON DELETE CASCADE,
            period INTEGER NOT NULL,
            owner_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
            score INTEGER NOT NULL,
            subscore INTEGER NOT NULL,
            metadata TEXT NOT NULL,
            create_time INTEGER NOT NULL,
            update_time INTEGER NOT NULL,
            reached INTEGER NOT NULL,
            PRIMARY KEY (board_id, period, owner_id));
        CREATE INDEX IF NOT EXISTS leaderboard_ranking
            ON leaderboard_records(board_id, period, score DESC, subscore DESC, reached, owner_id);
        CREATE INDEX IF NOT EXISTS leaderboard_records_by_owner ON leaderboard_records(owner_id))");
    for (const auto& [id, reset] : kBoards) {
        // IGNORE keeps the boards already there, so a changed reset in kBoards does not reach an
        // existing database.
        database.Run("INSERT OR IGNORE INTO leaderboards (id, reset) VALUES (?, ?)", std::string_view(id),
                     static_cast<std::int64_t>(reset));
    }
}

// Empty for an id that is no board.
std::optional<BoardReset> LeaderboardStore::ResetOf(const std::string& boardId) {
    Rows rows = database.Query("SELECT reset FROM leaderboards WHERE id = ?", boardId);
    if (!rows.Next()) return std::nullopt;
    return static_cast<BoardReset>(rows.Integer(0));
}

std::vector<std::string> LeaderboardStore::Ids() {
    std::vector<std::string> ids;
    Rows rows = database.Query("SELECT id FROM leaderboards ORDER BY id");
    while (rows.Next()) ids.push_back(rows.Text(0));
    return ids;
}

// `updateTicks` serves as the create, update and reached time of a first record. Later, metadata
// and update time always follow the newest write, but the rest changes only for a better result.
// Over a stored 500 with subscore 10, a 500 with 12 replaces the subscore and reached time; a 400
// with 99 leaves both. An equal result keeps the earlier reached time, and so its place in a tie.
RecordRow LeaderboardStore::Write(const std::string& boardId, const BoardPeriod& period, const RecordRow& record) {
    const std::int64_t start = period.start.ticks;
    // In an upsert, a bare column name means the value before the update, so the CASEs still
    // compare with the old score though `score` is set too.
    database.Run(R"sql(
        INSERT INTO leaderboard_records
            (board_id, period, owner_id, score, subscore, metadata, create_time, update_time, reached)
        VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?7, ?7)
        ON CONFLICT (board_id, period, owner_id) DO UPDATE SET
            update_time = excluded.update_time,
            metadata = excluded.metadata,
            reached = CASE WHEN excluded.score > score OR (excluded.score = score AND excluded.subscore > subscore)
                THEN excluded.reached ELSE reached END,
            subscore = CASE WHEN excluded.score > score OR (excluded.score = score AND excluded.subscore > subscore)
                THEN excluded.subscore ELSE subscore END,
            score = MAX(score, excluded.score))sql",
                 boardId, start, record.ownerId, record.score, record.subscore, record.metadata, record.updateTicks);
    // Read back for the merged values and the username. The record is there because its foreign
    // key demands a user for the join.
    return *Find(boardId, period, record.ownerId);
}

std::vector<RecordRow> LeaderboardStore::List(const std::string& boardId, const BoardPeriod& period,
                                              const std::optional<RecordPosition>& after, int limit) {
    std::vector<RecordRow> found;
    const std::int64_t start = period.start.ticks;
    if (!after) {
        Rows rows = database.Query(R"(
            SELECT r.owner_id, u.username, r.score, r.subscore, r.metadata, r.create_time, r.update_time, r.reached
            FROM leaderboard_records r JOIN users u ON u.id = r.owner_id
            WHERE r.board_id = ? AND r.period = ?
            ORDER BY r.score DESC, r.subscore DESC, r.reached, r.owner_id LIMIT ?)",
                                   boardId, start, static_cast<std::int64_t>(limit));
        while (rows.Next()) found.push_back(ReadRecord(rows));
        return found;
    }
    // Goes on from the sort keys of the last record, not from a row count, so records that come in
    // ahead of it between two pages neither repeat nor hide others. After score 500, subscore 10,
    // reached 1000 and owner "b", owner "c" with the same numbers follows, while one who reached
    // them at 900 has been passed. The position's rank is not used here.
    Rows rows = database.Query(R"(
        SELECT r.owner_id, u.username, r.score, r.subscore, r.metadata, r.create_time, r.update_time, r.reached
        FROM leaderboard_records r JOIN users u ON u.id = r.owner_id
        WHERE r.board_id = ?1 AND r.period = ?2 AND (r.score < ?3 OR (r.score = ?3 AND (r.subscore < ?4
            OR (r.subscore = ?4 AND (r.reached > ?5 OR (r.reached = ?5 AND r.owner_id > ?6))))))
        ORDER BY r.score DESC, r.subscore DESC, r.reached, r.owner_id LIMIT ?7)",
                               boardId, start, after->score, after->subscore, after->reachedTicks, after->ownerId,
                               static_cast<std::int64_t>(limit));
    while (rows.Next()) found.push_back(ReadRecord(rows));
    return found;
}

std::optional<RecordRow> LeaderboardStore::Find(const std::string& boardId, const BoardPeriod& period,
                                                const std::string& ownerId) {
    Rows rows = database.Query(R"(
        SELECT r.owner_id, u.username, r.score, r.subscore, r.metadata, r.create_time, r.update_time, r.reached
        FROM leaderboard_records r JOIN users u ON u.id = r.owner_id
        WHERE r.board_id = ? AND r.period = ? AND r.owner_id = ?)",
                               boardId, period.start.ticks, ownerId);
    if (!rows.Next()) return std::nullopt;
    return ReadRecord(rows);
}

// Uses List's order with strict comparisons, so the record does not count itself. Of scores 900,
// 700 reached at 10 and 700 reached at 20, the last has two ahead and ranks 3. Pass a stored
// record, as Write or Find gives it, because its reached time decides ties.
std::int64_t LeaderboardStore::RankOf(const std::string& boardId, const BoardPeriod& period, const RecordRow& record) {
    Rows rows =
        database.Query(R"sql(
        SELECT COUNT(*) FROM leaderboard_records
        WHERE board_id = ?1 AND period = ?2 AND (score > ?3 OR (score = ?3 AND (subscore > ?4
            OR (subscore = ?4 AND (reached < ?5 OR (reached = ?5 AND owner_id < ?6)))))))sql",
                       boardId, period.start.ticks, record.score, record.subscore, record.reachedTicks, record.ownerId);
    rows.Next();
    return rows.Integer(0) + 1;
}

// `period` holds start times, so records of the given period and of later ones stay.
void LeaderboardStore::RemoveEnded(const std::string& boardId, const BoardPeriod& period) {
    database.Run("DELETE FROM leaderboard_records WHERE board_id = ? AND period < ?", boardId, period.start.ticks);
}

// A score equal to the limit stays. A record above it is deleted, not lowered, so its owner is
// unranked until the next Write.
void LeaderboardStore::RemoveAbove(const std::string& boardId, std::int64_t score) {
    database.Run("DELETE FROM leaderboard_records WHERE board_id = ? AND score > ?", boardId, score);
}

}  // namespace backend
