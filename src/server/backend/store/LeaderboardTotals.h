#pragma once

#include <cstdint>
#include <string>

namespace backend {

class Database;

/// Each owner's lifetime totals as the boards last took them, kept across the boards' periods, so that a total's
/// growth is measured from what was taken before, also on a board that has just started again. Rows reference
/// `users(id)`, so that a deleted account takes its own.
class LeaderboardTotals {
public:
    explicit LeaderboardTotals(Database& database);

    /// How fast a total may grow: by `perHour` for each hour since the account was made, plus `allowance`, less what
    /// it has grown by already.
    struct Growth {
        double perHour = 0;
        double allowance = 0;
    };

    /// Takes `value` as the owner's newest total of `statistic`, the board ids' common end ("tirespopped"), unless it
    /// grew past what `growth` allows. A value below the last one taken is taken and changes nothing.
    bool Take(const std::string& ownerId, const std::string& statistic, std::int64_t value, std::int64_t nowTicks,
              Growth growth);

private:
    struct Total {
        std::int64_t value = 0;
        std::int64_t creditFrom = 0;  ///< ticks from which the growth not yet used counts
    };

    /// The owner's total before any was kept here: the best that the owner's records of the statistic still hold,
    /// else none since the account was made.
    Total Before(const std::string& ownerId, const std::string& statistic, std::int64_t allowanceTicks);

    Database& database;
};

}  // namespace backend
