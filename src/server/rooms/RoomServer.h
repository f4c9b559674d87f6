#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "server/rooms/RoomLimits.h"
#include "server/rooms/SeatTickets.h"

namespace rooms {

class Host;

/// The room service on a UDP port. It serves on a thread of its own from construction to destruction.
class RoomServer {
public:
    struct Settings {
        std::string address = "127.0.0.1";
        std::uint16_t port = 7351;  ///< 0 takes any free port
        std::size_t maxConnections = 2048;
        RoomLimits limits;
        /// Whose tickets prove a player's account. The names under which this machine's own addresses dial the
        /// server are added to those given.
        SeatTickets tickets;
    };

    /// Throws `std::runtime_error` when the port cannot be opened.
    explicit RoomServer(Settings settings);
    ~RoomServer();

    std::uint16_t Port() const { return port; }

private:
    void Serve(std::stop_token stop);

    std::unique_ptr<Host> host;
    std::uint16_t port;
    RoomLimits limits;
    SeatTickets tickets;
    std::jthread thread;
};

}  // namespace rooms
