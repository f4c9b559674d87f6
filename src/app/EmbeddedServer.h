#pragma once

#include <memory>

#include "server/backend/store/Passwords.h"

namespace backend {
class BackendServer;
}
namespace rooms {
class RoomServer;
}

/// Runs, inside the game, each service for which the player's settings name no address: on a free loopback port, which
/// it enters in the current settings (not in their file). Needs the data folder to be open.
class EmbeddedServer {
public:
    explicit EmbeddedServer(backend::PasswordCost passwordCost);
    ~EmbeddedServer();

private:
    std::unique_ptr<backend::BackendServer> backendServer;
    std::unique_ptr<rooms::RoomServer> roomServer;
};
