#pragma once

#include <cstdint>
#include <memory>

#include "server/backend/BackendOptions.h"

namespace backend {

/// The game backend. It serves on threads of its own from its construction to its destruction.
class BackendServer {
public:
    /// Throws when the database cannot be opened or the port is taken.
    explicit BackendServer(const BackendOptions& options);
    ~BackendServer();

    std::uint16_t Port() const;

    /// The public key that room services check this backend's tickets with.
    const std::string& RoomTicketKey() const;

private:
    struct Machinery;
    std::unique_ptr<Machinery> machinery;
};

}  // namespace backend
