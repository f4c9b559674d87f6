#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

/// A backend's word that a user id belongs to the player who shows it, for one room service and a short time. The
/// backend signs it with its Ed25519 key; a room service that knows the public key takes the user id from it.
namespace rooms {

struct TicketClaims {
    std::string userId;
    std::string service;         ///< the room service's name, as `ServiceName` gives it
    std::int64_t expiresAt = 0;  ///< Unix seconds
};

/// An Ed25519 key pair, as raw bytes.
struct TicketKeys {
    std::string publicKey;
    std::string secretKey;

    static TicketKeys Generate();
    /// Nothing unless `secretKey` is one that `Generate` could have made.
    static std::optional<TicketKeys> FromSecretKey(std::string_view secretKey);
};

/// How a room service is named in a ticket: the address that the game dials, in lower case, with its port.
std::string ServiceName(std::string_view address);

std::string SignTicket(const TicketClaims& claims, std::string_view secretKey);

/// The claims of a ticket that one of the public keys signed. Whether they have expired, and whether they name this
/// service, is for the caller to check.
std::optional<TicketClaims> ReadTicket(std::string_view ticket, std::span<const std::string> publicKeys);

/// A public key as an operator types it, and back.
std::string TicketKeyText(std::string_view publicKey);
std::optional<std::string> TicketKeyFromText(std::string_view text);

}  // namespace rooms
