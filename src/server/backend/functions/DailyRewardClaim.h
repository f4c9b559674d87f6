#pragma once

#include <array>
#include <optional>
#include <string>

#include "server/backend/api/Route.h"
#include "server/backend/store/DailyRewardPlaces.h"
#include "server/backend/store/ObjectStore.h"

namespace backend {

class Database;
class GameData;

/// Pays the seven-day reward's days in their order, each user's next day due at most once in any 24 hours of the
/// server's clock, from the game's own reward weeks, and keeps the user's "DailyReward"/"Progress" object in step.
/// Which day is due is the server's record, never the request's. A refusal is a reply with `success` false.
class DailyRewardClaim {
public:
    struct Day {
        std::string type;  ///< the reward kind's name
        int amount = 0;
    };
    using Week = std::array<std::optional<Day>, 7>;

    /// Reads the two weeks from the game's table. Throws when it cannot be read.
    DailyRewardClaim(Database& database, const GameData& data);

    nlohmann::json operator()(const Call& call, const std::string& payload);

private:
    ObjectStore objects;
    DailyRewardPlaces places;
    std::array<Week, 2> weeks;
};

}  // namespace backend
