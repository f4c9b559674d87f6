/*
 * Pays out the daily reward that is due. The constructor loads the weeks from the game's data,
 * leaving unusable days empty. A claim then looks up the user's place, checks the cooldown and the
 * reward, moves the place on and mirrors it into a stored object for the client. The place is what
 * decides; the object is written here but not read back.
 */
#include "server/backend/functions/DailyRewardClaim.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "net/wire/backend/JsonBody.h"
#include "server/backend/GameData.h"

using nlohmann::json;

namespace backend {
namespace {

// A day in the table with a type outside this list is loaded as empty.
constexpr const char* kRewardTypes[] = {"Coins", "Key", "CrateKey", "Gold", "ExclusivePaint"};

json Refusal(const char* error) {
    return {{"success", false}, {"error", error}, {"rewardType", ""}, {"amount", 0}};
}

bool IsRewardType(const std::string& name) {
    return std::ranges::find(kRewardTypes, name) != std::end(kRewardTypes);
}

// Bad or missing entries leave their day empty rather than failing the load, and later days keep
// their index. A claim on an empty day is refused. Entries past the seventh are ignored.
DailyRewardClaim::Week ReadWeek(const json& week) {
    DailyRewardClaim::Week days;
    const json* rewards = week.is_object() && week.contains("rewards") ? &week["rewards"] : nullptr;
    if (!rewards || !rewards->is_array()) return days;
    for (std::size_t i = 0; i < days.size() && i < rewards->size(); ++i) {
        const json& day = (*rewards)[i];
        if (!day.is_object()) continue;
        const json type = day.value("types", json());
        const json amount = day.value("amount", json());
        // Zero and negative amounts are accepted here and refused when claimed.
        if (!type.is_string() || !IsRewardType(type.get<std::string>()) || !amount.is_number_integer()) continue;
        days[i] = DailyRewardClaim::Day{type.get<std::string>(), amount.get<int>()};
    }
    return days;
}

bool IsInteger(const json& request, const char* name) {
    return request.contains(name) && request[name].is_number_integer();
}

/// The progress object of a place: the days before the one due are claimed.
json ProgressOf(const DailyRewardPlaces::Place& place) {
    json claimed = json::array();
    // With day 3 due, the first three entries are true and the other four false; with day 0 due,
    // all are false.
    for (int i = 0; i < 7; ++i) claimed.push_back(i < place.day);
    return json{{"currentWeek", place.week},
                {"dayIndex", place.day},
                {"lastClaimUtc", place.claimedAt},
                {"claimed", std::move(claimed)}};
}

}  // namespace

DailyRewardClaim::DailyRewardClaim(Database& database, const GameData& data) : objects(database), places(database) {
    const json table = data.Read("economy/reward_weeks.json");
    if (!table.is_object() || !table.contains("dailyRewrdsWeek"))
        throw std::runtime_error("The reward weeks have no list of weeks.");
    const json& list = table["dailyRewrdsWeek"];
    // Weeks that the list lacks stay empty, and those beyond the second are not read.
    for (std::size_t i = 0; i < weeks.size() && list.is_array() && i < list.size(); ++i) weeks[i] = ReadWeek(list[i]);
}

json DailyRewardClaim::operator()(const Call& call, const std::string& payload) try {
    const json request = body::Parse(payload);
    // Both numbers must be integers and the day must lie in 0 to 6, but neither selects the
    // reward.
    if (!request.is_object() || !IsInteger(request, "dayIndex") || !IsInteger(request, "currentWeek"))
        return Refusal("The claim cannot be read.");
    const std::int64_t day = request["dayIndex"].get<std::int64_t>();
    if (day < 0 || day > 6) return Refusal("The claim cannot be read.");

    // The day paid is the one due by the server's own record, whichever the request names.
    const DailyRewardPlaces::Place place = places.Of(call.userId);
    const std::int64_t now = call.now.ticks;
    // A claim time of 0 means that the user has not claimed yet, so no cooldown applies. A claim
    // exactly one cooldown after the last is allowed.
    if (place.claimedAt != 0 && now - place.claimedAt < DailyRewardPlaces::kCooldownTicks)
        return Refusal("Today's reward has already been claimed.");
    // The indexing is unchecked: the place must hold a week of 0 or 1 and a day of 0 to 6.
    const std::optional<Day>& reward = weeks[place.week][place.day];
    if (!reward || reward->amount <= 0) return Refusal("There is no reward on that day.");

    // The refusals all come before this point, so a refused claim leaves the place and its
    // cooldown as they were.
    const DailyRewardPlaces::Place next = DailyRewardPlaces::After(place, now);
    places.Set(call.userId, next);
    // Shows the place after this claim, so the day just paid counts as claimed, unless the move
    // began a new week.
    json progress = ProgressOf(next);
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
