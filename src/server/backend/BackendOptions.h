#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/DateTime.h"
#include "net/wire/backend/Protocol.h"
#include "server/backend/BackendLimits.h"
#include "server/backend/chat/ChatLimits.h"
#include "server/backend/store/Passwords.h"

namespace backend {

struct BackendOptions {
    std::filesystem::path dataFolder;  ///< holds the database; without one, nothing is kept
    std::string listenAddress = "127.0.0.1";
    std::uint16_t port = kDefaultPort;         ///< 0 takes a free one
    std::string serverKey{kDefaultServerKey};  ///< what clients must show to sign in
    std::chrono::seconds tokenLifetime = std::chrono::days(30);
    std::chrono::seconds refreshTokenLifetime = std::chrono::days(365);
    PasswordCost passwordCost;
    std::size_t passwordThreads = 2;
    std::size_t passwordQueue = 64;  ///< sign-ins waiting for a thread, past which they are refused with 429/8
    LoginLimits logins;
    SignUpLimits signUps;
    StorageQuota quota;
    BoardLimits boards;
    FriendLimits friends;
    ConnectionLimits connections;
    ChatOptions chat;
    std::chrono::milliseconds stallTimeout =
        std::chrono::seconds(30);  ///< for a request, or its answer, to get through
    std::filesystem::path
        gameData;  ///< the game's tables, which tell what it pays and scores; empty takes those beside the program
    std::function<DateTime()> clock = &DateTime::UtcNow;  ///< called from the server's threads
};

}  // namespace backend
