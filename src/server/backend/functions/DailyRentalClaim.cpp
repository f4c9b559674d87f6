#include "server/backend/functions/DailyRentalClaim.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "net/wire/backend/JsonBody.h"
#include "server/backend/store/Database.h"

using nlohmann::json;

namespace backend {
namespace {

constexpr double kLongestRentalHours = 24;

json Refusal(const char* error) {
    return {{"success", false}, {"error", error}, {"carId", -1}};
}

}  // namespace

DailyRentalClaim::DailyRentalClaim(Database& database) : database(database) {
    database.Execute(R"(
        CREATE TABLE IF NOT EXISTS last_rentals (
            user_id TEXT PRIMARY KEY REFERENCES users(id) ON DELETE CASCADE,
            day TEXT NOT NULL))");
}

json DailyRentalClaim::operator()(const Call& call, const std::string& payload) const try {
    const json request = body::Parse(payload);
    const std::int64_t carId = body::Integer(request, "carId");
    if (carId < 0) return Refusal("No such car.");
    const double requestedHours = body::Number(request, "requestedDurationHours");
    const double hours = requestedHours > 0 ? std::min(requestedHours, kLongestRentalHours) : kLongestRentalHours;

    const std::string day = call.now.DayKey();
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
