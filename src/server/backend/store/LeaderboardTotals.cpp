/*
 * Judges whether a player's running total can have grown as fast as claimed. Each total is stored
 * with a time, `credit_from`, since which growth has been earned at an hourly rate; accepted
 * growth moves that time forward and so spends the credit. A player without a row starts from the
 * best leaderboard record, or else from the account's creation, with the allowance given as time
 * already passed.
 */
#include "server/backend/store/LeaderboardTotals.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DateTime.h"
#include "server/backend/store/Database.h"

namespace backend {
namespace {

// In points, not ticks.
constexpr double kRounding = 1e-3;
constexpr double kSlowestGrowth = 1e-3;  ///< an hour, for a rate set to 0

}  // namespace

LeaderboardTotals::LeaderboardTotals(Database& database) : database(database) {
    database.Execute(R"(
        CREATE TABLE IF NOT EXISTS leaderboard_totals (
            owner_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
            statistic TEXT NOT NULL,
            value INTEGER NOT NULL,
            credit_from INTEGER NOT NULL,
            PRIMARY KEY (owner_id, statistic)))");
}

bool LeaderboardTotals::Take(const std::string& ownerId, const std::string& statistic, std::int64_t value,
                             std::int64_t nowTicks, Growth growth) {
    constexpr double kTicksPerHour = static_cast<double>(DateTime::kTicksPerHour);
    growth.perHour = std::max(growth.perHour, kSlowestGrowth);
    // At 100 an hour, an allowance of 200 is two hours, by which Before sets the start back.
    const std::int64_t allowanceTicks = std::llround(growth.allowance / growth.perHour * kTicksPerHour);
    Total total;
    bool kept = false;
    {
        Rows rows =
            database.Query("SELECT value, credit_from FROM leaderboard_totals WHERE owner_id = ? AND statistic = ?",
                           ownerId, statistic);
        kept = rows.Next();
        if (kept) total = {rows.Integer(0), rows.Integer(1)};
    }
    if (!kept) total = Before(ownerId, statistic, allowanceTicks);
    if (value > total.value) {
        // Converted before subtracting, so that distant values cannot overflow the integer.
        const double grown = static_cast<double>(value) - static_cast<double>(total.value);
        const double credit = growth.perHour * static_cast<double>(nowTicks - total.creditFrom) / kTicksPerHour;
        // A whole point's growth that the credit reaches but for the rounding of ticks counts as reached.
        if (grown > credit + kRounding) return false;
        // With a credit of 200 at 100 an hour, a growth of 150 moves the time on by 1.5 hours and
        // leaves 50. The limit to now matters when the rounding margin was used, which could
        // otherwise put it in the future.
        total.creditFrom =
            std::min<std::int64_t>(total.creditFrom + std::llround(grown / growth.perHour * kTicksPerHour), nowTicks);
        total.value = value;
    } else if (kept) {
        // A value no higher than the known total is accepted and changes nothing.
        return true;
    }
    // Also reached by a first value that is no growth: the starting point is stored, since the
    // records it came from may be removed later.
    database.Run("INSERT OR REPLACE INTO leaderboard_totals VALUES (?, ?, ?, ?)", ownerId, statistic, total.value,
                 total.creditFrom);
    return true;
}

// A record already written with the new value would count as the starting total, so Take has to
// come before that write.
LeaderboardTotals::Total LeaderboardTotals::Before(const std::string& ownerId, const std::string& statistic,
                                                   std::int64_t allowanceTicks) {
    {
        Rows best = database.Query(R"(
            SELECT score, update_time FROM leaderboard_records
            WHERE owner_id = ? AND board_id IN ('weekly_' || ?2, 'monthly_' || ?2)
            ORDER BY score DESC LIMIT 1)",
                                   ownerId, statistic);
        // A negative best score starts at 0.
        if (best.Next()) return {std::max<std::int64_t>(best.Integer(0), 0), best.Integer(1) - allowanceTicks};
    }
    Rows created = database.Query("SELECT created FROM users WHERE id = ?", ownerId);
    return {0, (created.Next() ? created.Integer(0) : 0) - allowanceTicks};
}

}  // namespace backend
