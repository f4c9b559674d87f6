#include "app/EmbeddedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Settings.h"
#include "game/common/popups/AlertManager.h"
#include "net/backend/Endpoint.h"
#include "server/backend/BackendServer.h"
#include "server/rooms/RoomServer.h"

namespace {

constexpr const char* kDatabaseFile = "backend.sqlite";

backend::BackendOptions BackendOptionsFrom(const Settings& settings, const std::filesystem::path& folder,
                                           backend::PasswordCost passwordCost) {
    backend::BackendOptions options{.dataFolder = folder, .port = 0, .passwordCost = passwordCost};
    if (!settings.serverKey.empty()) options.serverKey = settings.serverKey;
    if (settings.tokenLife > 0) options.tokenLifetime = std::chrono::seconds(settings.tokenLife);
    if (settings.refreshLife > 0) options.refreshTokenLifetime = std::chrono::seconds(settings.refreshLife);
    return options;
}

std::string LoopbackAddress(uint16_t port) {
    return fmt::format("127.0.0.1:{}", port);
}

}  // namespace

EmbeddedServer::EmbeddedServer(backend::PasswordCost passwordCost) {
    Settings& settings = Settings::Current();
    if (settings.backendAddress.empty()) {
        StartBackend(platform::DataFolder() / "Server", passwordCost);
    } else {
        // A mistyped address stops the start with a message, instead of the sign-in without one.
        backend::Endpoint::Parse(settings.backendAddress);
    }
    if (settings.roomsAddress.empty()) {
        // The private rooms believe the private backend about whose account a player is.
        rooms::RoomServer::Settings roomSettings{.port = 0};
        if (backendServer) roomSettings.tickets.publicKeys.push_back(backendServer->RoomTicketKey());
        roomServer = std::make_unique<rooms::RoomServer>(std::move(roomSettings));
        settings.roomsAddress = LoopbackAddress(roomServer->Port());
    }
}

// A database that cannot be read must not keep anybody from driving: the game plays on as for a server that it cannot
// reach, and the file stays as it is.
void EmbeddedServer::StartBackend(const std::filesystem::path& folder, backend::PasswordCost passwordCost) {
    Settings& settings = Settings::Current();
    settings.privateBackend = true;
    try {
        backendServer = std::make_unique<backend::BackendServer>(BackendOptionsFrom(settings, folder, passwordCost));
        settings.backendAddress = LoopbackAddress(backendServer->Port());
        return;
    } catch (const std::exception& error) {
        Log::Warning("[EmbeddedServer] The private server cannot start: {}", error.what());
    }
    refusingSocket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof(address);
    bind(refusingSocket, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(refusingSocket, reinterpret_cast<sockaddr*>(&address), &length);
    settings.backendAddress = LoopbackAddress(ntohs(address.sin_port));
    const std::string file = (folder / kDatabaseFile).string();
    AlertManager::AlertWhenReady(Caption::FromKey("server.database_unreadable", {file}));
}

EmbeddedServer::~EmbeddedServer() {
    if (refusingSocket >= 0) close(refusingSocket);
}
