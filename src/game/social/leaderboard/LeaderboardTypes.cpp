/*
 * Gives the board types and periods their names and carries a record's metadata to JSON and back.
 * NakamaLeaderboardService builds its board ids from the names, writes ToJson beside each score
 * and reads it again through FromJson.
 */
#include "game/social/leaderboard/LeaderboardTypes.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace SkarvelMirvo::Leaderboard {

// A changed name changes the board id made from it, so scores would go to another board. A value
// outside the enum gives "Unknown".
const char* NameOf(LeaderboardType type) {
    switch (type) {
        case LeaderboardType::TiresPopped: return "TiresPopped";
        case LeaderboardType::LongestDrift: return "LongestDrift";
        case LeaderboardType::TopSpender: return "TopSpender";
        case LeaderboardType::TrafficHighScore: return "TrafficHighScore";
        case LeaderboardType::MostExperienced: return "MostExperienced";
        case LeaderboardType::TandemHighScore: return "TandemHighScore";
    }
    return "Unknown";
}

const char* NameOf(LeaderboardPeriod period) {
    return period == LeaderboardPeriod::Weekly ? "Weekly" : "Monthly";
}

std::string LeaderboardMetadata::ToJson() const {
    // The ordered type keeps the order of insertion; the plain one would sort avatarUrl before
    // level.
    nlohmann::ordered_json text;
    text["level"] = level;
    text["avatarUrl"] = avatarUrl;
    return text.dump();
}

LeaderboardMetadata LeaderboardMetadata::FromJson(const std::string& text) {
    const nlohmann::json parsed = nlohmann::json::parse(text);
    if (!parsed.is_object()) throw nlohmann::json::type_error::create(302, "the metadata is not an object", nullptr);
    LeaderboardMetadata metadata;
    if (const auto level = parsed.find("level"); level != parsed.end() && level->is_number_integer()) {
        // A huge unsigned number could turn negative as int64_t, so it is capped first: 3000000000
        // becomes 2147483647.
        const int64_t wide = level->is_number_unsigned()
                                 ? static_cast<int64_t>(std::min<uint64_t>(level->get<uint64_t>(), INT32_MAX))
                                 : level->get<int64_t>();
        metadata.level = static_cast<int32_t>(std::clamp<int64_t>(wide, INT32_MIN, INT32_MAX));
    }
    if (const auto url = parsed.find("avatarUrl"); url != parsed.end() && url->is_string()) {
        metadata.avatarUrl = url->get<std::string>();
    }
    return metadata;
}

}  // namespace SkarvelMirvo::Leaderboard
