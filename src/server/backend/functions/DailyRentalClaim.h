#pragma once

#include <string>

#include "server/backend/api/Route.h"

namespace backend {

class Database;

/// Grants each user one car rental a UTC day, by the server's clock. A refusal is a reply with `success` false.
class DailyRentalClaim {
public:
    explicit DailyRentalClaim(Database& database);

    nlohmann::json operator()(const Call& call, const std::string& payload) const;

private:
    Database& database;
};

}  // namespace backend
