/*
 * Writes a rental request as JSON and reads a JSON reply back into a result. A successful parse
 * only means that the text could be read; whether the claim was granted is told by the result's
 * `success`.
 */
#include "game/economy/rental/DailyRentalClaim.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonNode.h"

std::string DailyRentalClaimRequest::ToJson() const {
    const nlohmann::ordered_json body = {{"carId", carId},
                                         {"rentSource", rentSource},
                                         {"cost", cost},
                                         {"requestedDurationHours", requestedDurationHours},
                                         {"clientRentalDayUtc", clientRentalDayUtc}};
    return body.dump();
}

// The fallback text ensures that a failed claim carries a message even when the caller has none.
DailyRentalClaimResult DailyRentalClaimResult::Fail(std::string error) {
    return {.error = error.empty() ? "Daily rental claim failed." : std::move(error)};
}

bool DailyRentalClaimResult::TryParse(const std::string& json, DailyRentalClaimResult& result) {
    const JsonNode reply = JsonNode::TryParse(json, "daily rental claim");
    if (!reply.IsObject()) return false;
    try {
        // The new value is complete before it is assigned, so a field that throws leaves the
        // caller's `result` as it was.
        result = {.success = reply["success"].Bool(false),
                  .error = reply["error"].String(""),
                  .carId = reply["carId"].Int(-1),
                  .rentalDayUtc = reply["rentalDayUtc"].String(""),
                  .rentedUntilUtc = reply["rentedUntilUtc"].String("")};
    } catch (const JsonError&) {
        return false;
    }
    return true;
}
