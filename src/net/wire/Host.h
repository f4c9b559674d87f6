#pragma once

#include <chrono>
#include <memory>

#include "net/wire/Messages.h"

namespace rooms {

/// Names one connection of a `Host`. Never 0, and never reused.
using PeerId = std::uint64_t;

/// An IPv4 address, in host byte order.
using Address = std::uint32_t;

/// Whether the address is one of this machine's own, 127.0.0.0/8.
constexpr bool IsLoopback(Address address) {
    return address >> 24 == 127;
}

/// A UDP socket with connections that carry packets in order. For one thread at a time.
class Host {
public:
    struct Event {
        enum class Kind { Connected, Received, Disconnected };

        Kind kind;
        PeerId peer;
        Bytes packet;
    };

    /// A host that accepts connections. Port 0 takes any free one. Throws `std::runtime_error` when it cannot.
    Host(const std::string& address, std::uint16_t port, std::size_t maxConnections);

    /// A host that makes connections. Throws `std::runtime_error` when it gets no socket.
    explicit Host(std::size_t maxConnections = 1);

    /// Says goodbye to every peer, without waiting for an answer.
    ~Host();

    /// Starts a connection, which ends in a `Connected` or `Disconnected` event. Blocks while the name is resolved;
    /// gives 0 when that fails.
    PeerId Connect(const std::string& address, std::uint16_t port);

    /// Queues a packet for the next `Poll`. A peer that lets too much pile up is disconnected.
    void Send(PeerId peer, std::span<const std::uint8_t> packet, Delivery delivery);

    /// True while something sent to the peer has not been acknowledged.
    bool IsSending(PeerId peer) const;

    /// Bytes sent to the peer and not yet acknowledged; 0 for a connection that has gone.
    std::size_t Backlog(PeerId peer) const;

    /// Where the peer's packets come from; 0 for a connection that has gone.
    Address AddressOf(PeerId peer) const;

    /// Sends what is queued, then ends the connection. A `Disconnected` event follows.
    void Close(PeerId peer);

    /// Sends what is queued and gives the next event, waiting at most `timeout` for one.
    std::optional<Event> Poll(std::chrono::milliseconds timeout);

    std::uint16_t Port() const;
    std::uint32_t BytesSent() const;      ///< of UDP payload; wraps round
    std::uint32_t BytesReceived() const;  ///< of UDP payload; wraps round

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace rooms
