#include "app/EmbeddedServer.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/Settings.h"
#include "net/backend/Endpoint.h"
#include "server/backend/BackendServer.h"
#include "server/rooms/RoomServer.h"

namespace {

backend::BackendOptions BackendOptionsFrom(const Settings& settings, backend::PasswordCost passwordCost) {
    backend::BackendOptions options{
        .dataFolder = platform::DataFolder() / "Server", .port = 0, .passwordCost = passwordCost};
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
        backendServer = std::make_unique<backend::BackendServer>(BackendOptionsFrom(settings, passwordCost));
        settings.backendAddress = LoopbackAddress(backendServer->Port());
    } else {
        // A mistyped address stops the start with a message, instead of the sign-in without one.
        backend::Endpoint::Parse(settings.backendAddress);
    }
    if (settings.roomsAddress.empty()) {
        roomServer = std::make_unique<rooms::RoomServer>(rooms::RoomServer::Settings{.port = 0});
        settings.roomsAddress = LoopbackAddress(roomServer->Port());
    }
}

EmbeddedServer::~EmbeddedServer() = default;
