#pragma once

#include <functional>
#include <memory>
#include <thread>

#include "net/rooms/Listener.h"

namespace rooms {

/// A bad network, simulated on top of the real one.
struct Conditions {
    double extraRoundTrip = 0;  ///< s, half of it in each direction
    double loss = 0;            ///< share of unreliable messages dropped in each direction, 0 to 1
};

struct Traffic {
    std::uint64_t bytesIn = 0;
    std::uint64_t bytesOut = 0;
};

/// One connection to a room server. Its thread keeps it alive, and the shared clock set, however long a frame takes.
class Link {
public:
    /// Both are called on the main thread, and not after the link is destroyed.
    struct Receiver {
        std::function<void(Notice&)> received;
        std::function<void(DisconnectCause)> closed;
    };

    /// `address` is "host" or "host:port". The link opens with a `Hello` of the game version.
    Link(std::string address, std::string gameVersion, Conditions conditions, Receiver receiver);
    /// Opens with `hello`, a `Hello` or a `ChatHello`.
    Link(std::string address, const Request& hello, Conditions conditions, Receiver receiver);
    ~Link();

    /// False when the message is too large for the protocol.
    bool Send(const Request& message);
    void SetConditions(Conditions conditions);

    double ServerTime() const;  ///< s
    double RoundTrip() const;   ///< s
    Traffic TakeTraffic();

private:
    struct Shared;
    class Worker;

    std::shared_ptr<Receiver> receiver;
    std::shared_ptr<Shared> shared;
    std::jthread thread;
};

}  // namespace rooms
