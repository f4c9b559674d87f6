#pragma once

#include <filesystem>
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

    EmbeddedServer(const EmbeddedServer&) = delete;
    EmbeddedServer& operator=(const EmbeddedServer&) = delete;

private:
    void StartBackend(const std::filesystem::path& folder, backend::PasswordCost passwordCost);

    std::unique_ptr<backend::BackendServer> backendServer;
    int refusingSocket = -1;  ///< holds a port that answers nobody, for a backend that cannot start
    std::unique_ptr<rooms::RoomServer> roomServer;
};
