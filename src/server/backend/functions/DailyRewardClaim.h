#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "server/backend/api/Route.h"
#include "server/backend/store/ObjectStore.h"

namespace backend {

class Database;

/// Pays one day of the seven-day reward to each user at most once in any 24 hours of the server's clock, from the
/// server's own copy of the reward weeks, and keeps the user's "DailyReward"/"Progress" object in step. A refusal is
/// a reply with `success` false.
class DailyRewardClaim {
public:
    struct Day {
        std::string type;  ///< the reward kind's name
        int amount = 0;
    };
    using Week = std::array<std::optional<Day>, 7>;

    /// Reads the two weeks from `weeksFile`, the table that the game ships. Throws when it cannot be read.
    DailyRewardClaim(Database& database, const std::filesystem::path& weeksFile);

    nlohmann::json operator()(const Call& call, const std::string& payload);

    /// The weeks table beside the running program.
    static std::filesystem::path ShippedWeeksFile();

private:
    Database& database;
    ObjectStore objects;
    std::array<Week, 2> weeks;
};

}  // namespace backend
