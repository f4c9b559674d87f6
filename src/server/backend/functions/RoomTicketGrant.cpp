/*
 * Issues signed room tickets. On construction the signing key is loaded from the database, or
 * created there on first use, and is then shared read-only. Each call reads the service from the
 * payload, takes the user id from the call itself and signs both with an expiry time.
 */
#include "server/backend/functions/RoomTicketGrant.h"

#include <nlohmann/json.hpp>

#include "engine/core/Crypto.h"
#include "net/wire/backend/BackendError.h"
#include "net/wire/backend/JsonBody.h"
#include "server/backend/store/Database.h"

using nlohmann::json;

namespace backend {
namespace {

// Names the key's row; another value would start a new key, and tickets signed with the old one
// would no longer match the public half.
constexpr std::string_view kKind = "room_tickets";

rooms::TicketKeys StoredKeys(Database& database) {
    database.Execute("CREATE TABLE IF NOT EXISTS signing_keys (kind TEXT PRIMARY KEY, key TEXT NOT NULL)");
    // A fresh key is generated on each start, but the insert keeps an existing row. Reading the
    // row back therefore gives the same key across restarts.
    database.Run("INSERT OR IGNORE INTO signing_keys VALUES (?, ?)", kKind,
                 Crypto::ToHex(rooms::TicketKeys::Generate().secretKey));
    Rows stored = database.Query("SELECT key FROM signing_keys WHERE kind = ?", kKind);
    stored.Next();
    const auto secret = Crypto::FromHex(stored.Text(0));
    auto keys = secret ? rooms::TicketKeys::FromSecretKey(*secret) : std::nullopt;
    if (!keys) throw std::runtime_error("The database holds a damaged key for room tickets.");
    return *keys;
}

}  // namespace

RoomTicketGrant::RoomTicketGrant(Database& database)
    : keys(std::make_shared<const rooms::TicketKeys>(StoredKeys(database))) {}

json RoomTicketGrant::operator()(const Call& call, const std::string& payload) const {
    std::string service;
    try {
        service = body::Text(body::Parse(payload), "service");
    } catch (const MalformedMessage&) {
        throw BackendError::Invalid("The payload must be {\"service\": ADDRESS}.");
    }
    RequireName("room service", service);
    // A call at second 1,000 yields a ticket that expires at 1,600.
    const rooms::TicketClaims claims{.userId = call.userId,
                                     .service = rooms::ServiceName(service),
                                     .expiresAt = call.now.UnixSeconds() + kLifetime.count()};
    return {{"ticket", rooms::SignTicket(claims, keys->secretKey)}};
}

}  // namespace backend
