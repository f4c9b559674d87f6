#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "server/backend/BackendLimits.h"
#include "server/backend/store/LeaderboardTotals.h"

namespace backend {

class Database;
class GameData;

/// What a board takes from a player. The boards of one drive's best take no score above what one drive can earn, by
/// the game's own scoring and tables; those of lifetime totals take no total that grew faster than the game pays.
class BoardRules {
public:
    /// Reads the tandem stages and their runs from the game's tables. Throws when they cannot be read.
    BoardRules(Database& database, const GameData& data, const BoardLimits& limits);

    /// Refuses, with a BackendError, a score that the board with this id does not take from `ownerId`.
    void Check(const std::string& boardId, const std::string& ownerId, std::int64_t score, std::int64_t nowTicks);

    /// The highest score that a board of one drive's best takes; none for the others.
    std::optional<std::int64_t> CeilingOf(const std::string& boardId) const;

private:
    std::map<std::string, std::int64_t, std::less<>> ceilings;  ///< by statistic
    std::map<std::string, LeaderboardTotals::Growth, std::less<>> growths;
    LeaderboardTotals totals;
};

/// The statistic of a board id: what follows its period ("weekly_tirespopped" gives "tirespopped").
std::string_view StatisticOf(std::string_view boardId);

}  // namespace backend
