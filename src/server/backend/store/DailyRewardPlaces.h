#pragma once

#include <cstdint>
#include <string>

#include "engine/core/DateTime.h"

namespace backend {

class Database;

/// Where each player stands in the seven-day reward, kept by the server alone: no call of a client writes this table.
/// Its rows reference `users(id)`, so that a deleted account takes its own.
class DailyRewardPlaces {
public:
    static constexpr std::int64_t kCooldownTicks = DateTime::kTicksPerDay;  ///< between two days

    struct Place {
        int week = 0;                ///< 0 or 1
        int day = 0;                 ///< the next day due, 0 to 6
        std::int64_t claimedAt = 0;  ///< ticks of the last day taken; 0 before the first
    };

    /// Also takes over the places of servers that kept only the time of each player's last claim: the player's
    /// progress object, which those servers wrote with each claim, tells where they stood.
    explicit DailyRewardPlaces(Database& database);

    Place Of(const std::string& userId);
    void Set(const std::string& userId, const Place& place);

    /// The place after the day due has been taken at `nowTicks`: the next day, or the first of the other week.
    static Place After(const Place& place, std::int64_t nowTicks);

    /// Takes a progress object that a game uploaded after claiming on its own while the server was out of reach: it
    /// moves the place on towards the uploaded one by one day for each full cooldown since the last day taken, never
    /// further, and pays nothing. A progress behind the place, or that cannot be read, changes nothing.
    void TakeUpload(const std::string& userId, const std::string& value, std::int64_t nowTicks);

private:
    void TakeOverLastClaims();

    Database& database;
};

}  // namespace backend
