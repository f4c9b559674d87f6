#include "server/backend/functions/DailyRewardClaim.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "net/wire/backend/JsonBody.h"
#include "server/backend/store/Database.h"

using nlohmann::json;

namespace backend {
namespace {

constexpr std::int64_t kCooldownTicks = DateTime::kTicksPerDay;
constexpr const char* kRewardTypes[] = {"Coins", "Key", "CrateKey", "Gold", "ExclusivePaint"};

json Refusal(const char* error) {
    return {{"success", false}, {"error", error}, {"rewardType", ""}, {"amount", 0}};
}

bool IsRewardType(const std::string& name) {
    return std::ranges::find(kRewardTypes, name) != std::end(kRewardTypes);
}

DailyRewardClaim::Week ReadWeek(const json& week) {
    DailyRewardClaim::Week days;
    const json* rewards = week.is_object() && week.contains("rewards") ? &week["rewards"] : nullptr;
    if (!rewards || !rewards->is_array()) return days;
    for (std::size_t i = 0; i < days.size() && i < rewards->size(); ++i) {
        const json& day = (*rewards)[i];
        if (!day.is_object()) continue;
        const json type = day.value("types", json());
        const json amount = day.value("amount", json());
        if (!type.is_string() || !IsRewardType(type.get<std::string>()) || !amount.is_number_integer()) continue;
        days[i] = DailyRewardClaim::Day{type.get<std::string>(), amount.get<int>()};
    }
    return days;
}

bool IsInteger(const json& request, const char* name) {
    return request.contains(name) && request[name].is_number_integer();
}

/// Where the player stands after claiming `day` of `week`: on in the week, or at the start of the other one.
json ProgressAfter(int week, int day, const DateTime& now) {
    const bool turns = day == 6;
    json claimed = json::array();
    for (int i = 0; i < 7; ++i) claimed.push_back(!turns && i <= day);
    return json{{"currentWeek", turns ? (week == 0 ? 1 : 0) : week},
                {"dayIndex", turns ? 0 : day + 1},
                {"lastClaimUtc", now.ticks},
                {"claimed", std::move(claimed)}};
}

}  // namespace

DailyRewardClaim::DailyRewardClaim(Database& database, const std::filesystem::path& weeksFile)
    : database(database), objects(database) {
    std::ifstream file(weeksFile);
    const json table = json::parse(file, nullptr, false);
    if (!file || table.is_discarded() || !table.is_object() || !table.contains("dailyRewrdsWeek"))
        throw std::runtime_error("The reward weeks cannot be read from " + weeksFile.string() + ".");
    const json& list = table["dailyRewrdsWeek"];
    for (std::size_t i = 0; i < weeks.size() && list.is_array() && i < list.size(); ++i) weeks[i] = ReadWeek(list[i]);
    database.Execute(R"(
        CREATE TABLE IF NOT EXISTS daily_reward_claims (
            user_id TEXT PRIMARY KEY REFERENCES users(id) ON DELETE CASCADE,
            claimed_at INTEGER NOT NULL))");
}

std::filesystem::path DailyRewardClaim::ShippedWeeksFile() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return program.parent_path() / "data" / "economy" / "reward_weeks.json";
}

json DailyRewardClaim::operator()(const Call& call, const std::string& payload) try {
    const json request = body::Parse(payload);
    if (!request.is_object() || !IsInteger(request, "dayIndex") || !IsInteger(request, "currentWeek"))
        return Refusal("The claim cannot be read.");
    const std::int64_t day = request["dayIndex"].get<std::int64_t>();
    if (day < 0 || day > 6) return Refusal("The claim cannot be read.");
    const int week = request["currentWeek"].get<std::int64_t>() == 0 ? 0 : 1;

    const std::optional<Day>& reward = weeks[week][day];
    if (!reward || reward->amount <= 0) return Refusal("There is no reward on that day.");

    const std::int64_t now = call.now.ticks;
    const int granted = database.Run(R"(
        INSERT INTO daily_reward_claims VALUES (?1, ?2)
        ON CONFLICT DO UPDATE SET claimed_at = ?2 WHERE claimed_at <= ?2 - ?3)",
                                     call.userId, now, kCooldownTicks);
    if (granted == 0) return Refusal("Today's reward has already been claimed.");

    json progress = ProgressAfter(week, static_cast<int>(day), call.now);
    objects.Write({.collection = "DailyReward",
                   .key = "Progress",
                   .value = body::Write(progress),
                   .read = Permission::Owner,
                   .write = Permission::Owner},
                  call.userId);
    return {{"success", true},
            {"error", ""},
            {"rewardType", reward->type},
            {"amount", reward->amount},
            {"progress", std::move(progress)}};
} catch (const MalformedMessage&) {
    return Refusal("The claim cannot be read.");
}

}  // namespace backend
