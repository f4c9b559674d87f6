/*
 * Decides daily car rentals. The constructor collects the indexes of rentable cars once; each call
 * checks the car, limits the duration and then lets a single SQL statement settle whether the
 * user's day is still free. The request is checked before that statement, so a refused car does
 * not use up the day.
 */
#include "server/backend/functions/DailyRentalClaim.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "net/wire/backend/JsonBody.h"
#include "server/backend/GameData.h"
#include "server/backend/store/Database.h"

using nlohmann::json;

namespace backend {
namespace {

constexpr double kLongestRentalHours = 24;

json Refusal(const char* error) {
    return {{"success", false}, {"error", error}, {"carId", -1}};
}

/// The game's rule: a car sold for coins that is neither the starter, a crate's prize nor held back.
bool IsRentable(const json& car) {
    // Anything that is not an object becomes null here and is turned down by the next check.
    const json sale = car.is_object() ? car.value("sale", json::object()) : json();
    if (!sale.is_object() || !sale.contains("coins")) return false;
    for (const char* flag : {"ownedByDefault", "unlockedByCrate", "notAvailable", "comingSoon"}) {
        // A flag must be absent or exactly false; even 0 or null rules the car out.
        if (sale.value(flag, json(false)) != json(false)) return false;
    }
    return true;
}

}  // namespace

DailyRentalClaim::DailyRentalClaim(Database& database, const GameData& data) : database(database) {
    const json cars = data.Read("cars/cars.json");
    if (!cars.is_array()) throw std::runtime_error("The car table is not a list of cars.");
    for (std::size_t index = 0; index < cars.size(); ++index) {
        // A car's id is its position in the table, so reordering the table changes what clients'
        // ids mean.
        if (IsRentable(cars[index])) rentable.insert(static_cast<std::int64_t>(index));
    }
    database.Execute(R"(
        CREATE TABLE IF NOT EXISTS last_rentals (
            user_id TEXT PRIMARY KEY REFERENCES users(id) ON DELETE CASCADE,
            day TEXT NOT NULL))");
}

json DailyRentalClaim::operator()(const Call& call, const std::string& payload) const try {
    const json request = body::Parse(payload);
    const std::int64_t carId = body::Integer(request, "carId");
    if (!rentable.contains(carId)) return Refusal("That car cannot be rented.");
    const double requestedHours = body::Number(request, "requestedDurationHours");
    // A request for 2.5 hours gets 2.5, one for 30 gets 24, and zero or a negative number also
    // gets 24.
    const double hours = requestedHours > 0 ? std::min(requestedHours, kLongestRentalHours) : kLongestRentalHours;

    const std::string day = call.now.DayKey();
    // A first claim inserts a row and a later day updates it, so either counts 1. The same day, or
    // an earlier one after the clock went back, changes nothing and counts 0. Checking and
    // recording in one statement keeps two simultaneous claims from both succeeding. Day keys must
    // sort as text in date order.
    const int claimed = database.Run(
        "INSERT INTO last_rentals VALUES (?1, ?2) ON CONFLICT DO UPDATE SET day = ?2 WHERE day < ?2", call.userId, day);
    if (claimed == 0) return Refusal("Today's rental has already been claimed.");
    return {{"success", true},
            {"error", ""},
            {"carId", carId},
            {"rentalDayUtc", day},
            {"rentedUntilUtc", call.now.AddHours(hours).ToIso()}};
} catch (const MalformedMessage&) {
    return Refusal("The claim cannot be read.");
}

}  // namespace backend
