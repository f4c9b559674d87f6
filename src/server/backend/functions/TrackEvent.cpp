/*
 * Takes in batches of economy events. A call checks the schema and batch size, then the user's
 * rate over the past minute, and finally each event by itself, so that one unsound event costs
 * only itself. Most refusals are ordinary replies, but exceeding the rate throws a BackendError.
 */
#include "server/backend/functions/TrackEvent.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "net/wire/backend/BackendError.h"
#include "net/wire/backend/JsonBody.h"
#include "server/backend/store/Database.h"

using nlohmann::json;

namespace backend {
namespace {

constexpr int kSchema = 1;
constexpr std::size_t kMaxBatchSize = 10;
constexpr std::size_t kMaxPropsBytes = 1024;

// The dropped count stays 0 when the batch could not be read far enough to count its events.
json Refusal(const char* reason, std::size_t dropped = 0) {
    return {{"ok", false}, {"reason", reason}, {"dropped", dropped}};
}

// The body helpers throw on a malformed field, and the handler below turns that into false, so the
// rest of the batch goes on.
bool IsSound(const json& event) try {
    const std::string name = body::Text(event, "event");
    if (name != "currency_earned" && name != "currency_spent" && name != "item_purchased") return false;
    const json& props = body::Member(event, "props");
    // Purchases carry their sum as a price, the two currency events as an amount; it must be an
    // integer in both cases.
    const json& amount = body::Member(props, name == "item_purchased" ? "price" : "amount");
    if (!amount.is_number_integer() || body::Text(props, "currency").empty()) return false;
    // Properties must be flat, without nested objects or arrays. The size is that of the JSON as
    // written back: 1,024 bytes pass and 1,025 do not.
    if (std::ranges::any_of(props, &json::is_structured) || body::Write(props).size() > kMaxPropsBytes) return false;
    return body::Integer(event, "session_seq") >= 0 && DateTime::Parse(body::Text(event, "client_ts")).has_value();
} catch (const MalformedMessage&) {
    return false;
}

}  // namespace

TrackEvent::TrackEvent(Database& database, std::size_t eventsPerMinute)
    : database(database), eventsPerMinute(eventsPerMinute) {
    // The index on user and time serves the rate count that each batch makes.
    database.Execute(R"(
        CREATE TABLE IF NOT EXISTS economy_events (
            user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
            received TEXT NOT NULL,
            event TEXT NOT NULL,
            props TEXT NOT NULL,
            client_ts TEXT NOT NULL,
            session_seq INTEGER NOT NULL);
        CREATE INDEX IF NOT EXISTS economy_events_by_user ON economy_events(user_id);
        CREATE INDEX IF NOT EXISTS economy_events_by_user_and_time ON economy_events(user_id, received))");
}

json TrackEvent::operator()(const Call& call, const std::string& payload) const try {
    const json batch = body::Parse(payload);
    const auto events = body::List(batch, "events");
    if (body::Integer(batch, "schema") != kSchema) return Refusal("schema", events.size());
    if (events.empty() || events.size() > kMaxBatchSize) return Refusal("size", events.size());
    // The window slides with the clock instead of starting on the minute. Times are compared as
    // text, so the ISO form must sort in time order.
    Rows recent = database.Query("SELECT COUNT(*) FROM economy_events WHERE user_id = ? AND received > ?", call.userId,
                                 call.now.AddMinutes(-1).ToIso());
    recent.Next();
    // The whole batch counts, unsound events included. With a limit of 60 and 55 stored, a batch
    // of 5 passes and one of 6 is refused entirely. Events dropped earlier have no row and so do
    // not count.
    if (static_cast<std::size_t>(recent.Integer(0)) + events.size() > eventsPerMinute) {
        throw BackendError::Invalid(fmt::format("A player reports {} events a minute at most.", eventsPerMinute));
    }

    std::size_t stored = 0;
    for (const json& event : events) {
        if (!IsSound(event)) continue;
        // Run returns the number of rows changed, so each insert adds one to the total.
        stored += database.Run("INSERT INTO economy_events VALUES (?, ?, ?, ?, ?, ?)", call.userId, call.now.ToIso(),
                               body::Text(event, "event"), body::Write(body::Member(event, "props")),
                               body::Text(event, "client_ts"), body::Integer(event, "session_seq"));
    }
    // A batch of 5 with 2 unsound events succeeds with 2 dropped; with 5 unsound it is refused.
    if (stored == 0) return Refusal("invalid", events.size());
    return {{"ok", true}, {"dropped", events.size() - stored}};
} catch (const MalformedMessage&) {
    return Refusal("invalid");
}

}  // namespace backend
