#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace backend {

/// The chat channels that the backend serves, and what one socket or player may do on them.
struct ChatOptions {
    std::vector<std::string> channels{"Global"};  ///< the only targets a join may name
    std::size_t socketsPerUser = 8;
    std::size_t sockets = 10'000;
    std::size_t channelsPerSocket = 8;
    std::size_t keptMessages = 1000;     ///< per channel; older ones go
    std::size_t messagesPerWindow = 10;  ///< from one player, past which a send is refused with 8
    std::chrono::milliseconds window = std::chrono::seconds(10);
    std::size_t contentBytes = 16 << 10;
    std::size_t frameBytes = 32 << 10;                             ///< a larger frame closes the socket with 1009
    std::size_t unsentBytes = 1 << 20;                             ///< a reader that lets more pile up is dropped
    std::chrono::milliseconds silence = std::chrono::seconds(30);  ///< pinged at half of it
    std::size_t networkThreads = 4;                                ///< that the sockets share
};

}  // namespace backend
