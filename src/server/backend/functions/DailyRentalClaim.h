#pragma once

#include <set>
#include <string>

#include "server/backend/api/Route.h"

namespace backend {

class Database;
class GameData;

/// Grants each user one car rental a UTC day, by the server's clock, of a car that the game rents out. A refusal is a
/// reply with `success` false.
class DailyRentalClaim {
public:
    /// Learns the rentable cars from the game's car table. Throws when it cannot be read.
    DailyRentalClaim(Database& database, const GameData& data);

    nlohmann::json operator()(const Call& call, const std::string& payload) const;

private:
    Database& database;
    std::set<std::int64_t> rentable;  ///< car indexes
};

}  // namespace backend
