#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace rooms {

/// Which backends a room service believes about whose account a player is, and the names under which it is dialled.
/// A ticket of another backend, of another service, or one that has expired proves nothing.
struct SeatTickets {
    std::vector<std::string> publicKeys;  ///< the backends' Ed25519 keys, raw
    std::set<std::string> serviceNames;   ///< as `ServiceName` gives them
    std::function<std::int64_t()> unixNow = DeviceUnixNow;

    /// The user id that the ticket proves for this service now, or nothing.
    std::optional<std::string> UserIdOf(const std::string& ticket) const;

    static std::int64_t DeviceUnixNow();
};

}  // namespace rooms
