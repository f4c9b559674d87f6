/*
 * Fills a table of server functions once, at construction, and answers a call by finding its id
 * there, handing over the payload text and wrapping the function's JSON with the id.
 */
#include "server/backend/api/FunctionApi.h"

#include <nlohmann/json.hpp>

#include "net/wire/backend/BackendError.h"
#include "net/wire/backend/JsonBody.h"
#include "server/backend/BackendOptions.h"
#include "server/backend/GameData.h"
#include "server/backend/functions/DailyRentalClaim.h"
#include "server/backend/functions/DailyRewardClaim.h"
#include "server/backend/functions/RoomTicketGrant.h"
#include "server/backend/functions/TrackEvent.h"

using nlohmann::json;

namespace backend {

FunctionApi::FunctionApi(Database& database, const BackendOptions& options) {
    const GameData data(options.gameData);
    functions.emplace("car_rental_claim_daily", DailyRentalClaim(database, data));
    functions.emplace("daily_reward_claim", DailyRewardClaim(database, data));
    functions.emplace("track_event", TrackEvent(database, options.quota.eventsPerMinute));
    const RoomTicketGrant roomTickets(database);
    // The table gets a copy of this same grant, so the key is read here, while the grant is still
    // at hand under its own type.
    roomTicketKey = roomTickets.PublicKey();
    functions.emplace("room_ticket", roomTickets);
}

void FunctionApi::AddRoutes(std::vector<Route>& routes) {
    routes.push_back({"POST", "/v2/rpc/*", std::bind_front(&FunctionApi::Invoke, this)});
}

json FunctionApi::Invoke(const Call& call) {
    const auto function = functions.find(call.argument);
    if (function == functions.end()) throw BackendError::NotFound("No such server function.");
    // A null body, {} and [] count as empty and call the function with an empty payload. A number,
    // a boolean or a filled object is refused.
    if (!call.body.is_string() && !call.body.empty()) throw BackendError::Invalid("The payload must be a JSON string.");
    const std::string payload = call.body.is_string() ? call.body.get<std::string>() : "";
    return {{"id", call.argument}, {"payload", body::Write(function->second(call, payload))}};
}

}  // namespace backend
