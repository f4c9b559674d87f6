/*
 * Runs a RoomService on a thread of its own, with a UDP host as its network. Serve repeats one
 * step: wait briefly for a host event, move the service's clock on, then hand over the event. What
 * the service says goes back out through HostOutbox. The service lives on that thread's stack, so
 * its calls need no lock.
 */
#include "server/rooms/RoomServer.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "net/wire/RoomTicket.h"
#include "server/rooms/RoomService.h"

namespace rooms {

namespace {

// Bounds how late Advance runs when no packet comes, and how long a stop request can go unseen in
// the poll.
constexpr std::chrono::milliseconds kLongestWait{10};

class HostOutbox : public Outbox {
public:
    explicit HostOutbox(Host& host) : host(host) {}

    void Send(PeerId peer, std::span<const std::uint8_t> packet, Delivery delivery) override {
        host.Send(peer, packet, delivery);
    }

    void Close(PeerId peer) override { host.Close(peer); }

    std::size_t Backlog(PeerId peer) const override { return host.Backlog(peer); }

private:
    Host& host;
};

void Dispatch(RoomService& service, const Host& host, const Host::Event& event) {
    switch (event.kind) {
        case Host::Event::Kind::Connected: return service.Connected(event.peer, host.AddressOf(event.peer));
        case Host::Event::Kind::Received: return service.Received(event.peer, event.packet);
        case Host::Event::Kind::Disconnected: return service.Disconnected(event.peer);
    }
}

/// A game on this machine, or on the network, dials one of the machine's own addresses.
SeatTickets WithOwnNames(SeatTickets tickets, std::uint16_t port) {
    tickets.serviceNames.insert(ServiceName(fmt::format("localhost:{}", port)));
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return tickets;
    for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
        // An interface without an address has a null ifa_addr.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
        std::array<char, INET_ADDRSTRLEN> text{};
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (inet_ntop(AF_INET, &address->sin_addr, text.data(), text.size())) {
            tickets.serviceNames.insert(ServiceName(fmt::format("{}:{}", text.data(), port)));
        }
    }
    freeifaddrs(interfaces);
    return tickets;
}

}  // namespace

// The host opens the port first, so that with port 0 the tickets get the names of the port really
// taken. The thread starts last, when all that it reads is there.
RoomServer::RoomServer(Settings settings)
    : host(std::make_unique<Host>(settings.address, settings.port, settings.maxConnections)),
      port(host->Port()),
      limits(settings.limits),
      tickets(WithOwnNames(std::move(settings.tickets), port)),
      thread(std::bind_front(&RoomServer::Serve, this)) {}

// The thread is the last member and so goes first: it is stopped and joined while the host still
// exists.
RoomServer::~RoomServer() = default;

void RoomServer::Serve(std::stop_token stop) {
    HostOutbox outbox(*host);
    RoomService service(outbox, limits, tickets);
    const double start = Clock::Realtime();
    while (!stop.stop_requested()) {
        Log::Guard("RoomServer", [&] {
            const auto event = host->Poll(kLongestWait);
            // Time moves on first, so that the event is judged by the present.
            service.Advance(Clock::Realtime() - start);
            if (event) Dispatch(service, *host, *event);
        });
    }
}

}  // namespace rooms
