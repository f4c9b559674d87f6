#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "net/wire/RoomTicket.h"
#include "server/backend/api/Route.h"

namespace backend {

class Database;

/// Gives the caller a ticket that proves their user id to one room service for a short time, signed with the server's
/// Ed25519 key, which the database keeps. Room services check it with the key's public half.
class RoomTicketGrant {
public:
    static constexpr std::chrono::seconds kLifetime{600};

    explicit RoomTicketGrant(Database& database);

    /// `{service}`, the room service's address as the game dials it; answers `{ticket}`.
    nlohmann::json operator()(const Call& call, const std::string& payload) const;

    const std::string& PublicKey() const { return keys->publicKey; }

private:
    std::shared_ptr<const rooms::TicketKeys> keys;
};

}  // namespace backend
