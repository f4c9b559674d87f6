/*
 * Stores for each player a place on a circle of fourteen reward days and the time of the last
 * claim. Places are computed as one number, week * 7 + day, from 0 to 13. A progress object
 * uploaded by the game can move the stored place forward, but by no more days than cooldowns have
 * passed since the last claim. The constructor also moves the rows of an older claims table into
 * the present one.
 */
#include "server/backend/store/DailyRewardPlaces.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/backend/store/Database.h"

using nlohmann::json;

namespace backend {
namespace {

constexpr int kDays = 7;
constexpr int kPlaces = 2 * kDays;  ///< the two weeks, one after the other

int PositionOf(const DailyRewardPlaces::Place& place) {
    return place.week * kDays + place.day;
}

/// The week and day of a progress object, as the game repairs them; nothing when they are not whole numbers.
std::optional<DailyRewardPlaces::Place> ReadProgress(const json& progress) {
    if (!progress.is_object()) return std::nullopt;
    const json week = progress.value("currentWeek", json(0));
    const json day = progress.value("dayIndex", json(0));
    if (!week.is_number_integer() || !day.is_number_integer()) return std::nullopt;
    return DailyRewardPlaces::Place{.week = week.get<std::int64_t>() == 0 ? 0 : 1,
                                    .day = static_cast<int>(std::clamp<std::int64_t>(day.get<std::int64_t>(), 0, 6))};
}

}  // namespace

DailyRewardPlaces::DailyRewardPlaces(Database& database) : database(database) {
    database.Execute(R"(
        CREATE TABLE IF NOT EXISTS daily_reward_places (
            user_id TEXT PRIMARY KEY REFERENCES users(id) ON DELETE CASCADE,
            week INTEGER NOT NULL,
            day INTEGER NOT NULL,
            claimed_at INTEGER NOT NULL))");
    TakeOverLastClaims();
}

void DailyRewardPlaces::TakeOverLastClaims() {
    const bool old = [&] {
        Rows tables =
            database.Query("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'daily_reward_claims'");
        tables.Next();
        return tables.Integer(0) > 0;
    }();
    if (!old) return;
    struct LastClaim {
        std::string userId;
        std::int64_t claimedAt;
        std::string progress;
    };
    // Read in full within a scope of its own, so that the query is closed before the table is
    // dropped; SQLite refuses to drop a table that is still being read.
    std::vector<LastClaim> claims;
    {
        Rows rows = database.Query(R"(
            SELECT c.user_id, c.claimed_at, IFNULL(o.value, '') FROM daily_reward_claims c
            LEFT JOIN objects o ON o.user_id = c.user_id AND o.collection = 'DailyReward' AND o.key = 'Progress')");
        while (rows.Next()) claims.push_back({rows.Text(0), rows.Integer(1), rows.Text(2)});
    }
    for (const LastClaim& claim : claims) {
        Place place = ReadProgress(json::parse(claim.progress, nullptr, false)).value_or(Place{});
        place.claimedAt = claim.claimedAt;
        // IGNORE keeps a place that is already stored, so repeating the takeover does not set a
        // player back.
        database.Run("INSERT OR IGNORE INTO daily_reward_places VALUES (?, ?, ?, ?)", claim.userId,
                     static_cast<std::int64_t>(place.week), static_cast<std::int64_t>(place.day), place.claimedAt);
    }
    database.Execute("DROP TABLE daily_reward_claims");
}

DailyRewardPlaces::Place DailyRewardPlaces::Of(const std::string& userId) {
    Rows rows = database.Query("SELECT week, day, claimed_at FROM daily_reward_places WHERE user_id = ?", userId);
    if (!rows.Next()) return {};
    return {static_cast<int>(rows.Integer(0)), static_cast<int>(rows.Integer(1)), rows.Integer(2)};
}

void DailyRewardPlaces::Set(const std::string& userId, const Place& place) {
    database.Run("INSERT OR REPLACE INTO daily_reward_places VALUES (?, ?, ?, ?)", userId,
                 static_cast<std::int64_t>(place.week), static_cast<std::int64_t>(place.day), place.claimedAt);
}

DailyRewardPlaces::Place DailyRewardPlaces::After(const Place& place, std::int64_t nowTicks) {
    // The last day wraps to the first: week 1, day 6 is 13, and 14 % 14 gives week 0, day 0.
    const int next = (PositionOf(place) + 1) % kPlaces;
    return {.week = next / kDays, .day = next % kDays, .claimedAt = nowTicks};
}

void DailyRewardPlaces::TakeUpload(const std::string& userId, const std::string& value, std::int64_t nowTicks) {
    const json progress = json::parse(value, nullptr, false);
    const std::optional<Place> uploaded = ReadProgress(progress);
    if (!uploaded) return;
    const Place place = Of(userId);
    // Ahead by more than a week reads as behind: the week is a circle of fourteen days.
    const int ahead = (PositionOf(*uploaded) - PositionOf(place) + kPlaces) % kPlaces;
    if (ahead == 0 || ahead > kDays) return;
    const bool never = place.claimedAt == 0;
    // Whole cooldowns since the last claim, or one day for a player who has none. An upload three
    // days ahead after two and a half cooldowns moves two days.
    const std::int64_t due = never ? 1 : (nowTicks - place.claimedAt) / kCooldownTicks;
    const int taken = static_cast<int>(std::min<std::int64_t>(ahead, due));
    if (taken <= 0) return;

    // The last day counts from when the game says it claimed it, but never sooner than the cooldowns allow.
    const json last = progress.value("lastClaimUtc", json(nowTicks));
    const std::int64_t claimed = last.is_number_integer() ? last.get<std::int64_t>() : nowTicks;
    // As `taken` is at most `due`, this is not later than nowTicks, which std::clamp needs of its
    // bounds.
    const std::int64_t soonest = never ? nowTicks - kCooldownTicks : place.claimedAt + taken * kCooldownTicks;
    Place moved = place;
    for (int day = 0; day < taken; ++day) moved = After(moved, 0);
    // At least 1, because a stored 0 would read as never claimed.
    moved.claimedAt = std::max<std::int64_t>(std::clamp(claimed, soonest, nowTicks), 1);
    Set(userId, moved);
}

}  // namespace backend
