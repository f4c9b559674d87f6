#include "server/rooms/RoomServer.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "server/rooms/RoomService.h"

namespace rooms {

namespace {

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

}  // namespace

RoomServer::RoomServer(Settings settings)
    : host(std::make_unique<Host>(settings.address, settings.port, settings.maxConnections)),
      port(host->Port()),
      limits(settings.limits),
      thread(std::bind_front(&RoomServer::Serve, this)) {}

RoomServer::~RoomServer() = default;

void RoomServer::Serve(std::stop_token stop) {
    HostOutbox outbox(*host);
    RoomService service(outbox, limits);
    const double start = Clock::Realtime();
    while (!stop.stop_requested()) {
        Log::Guard("RoomServer", [&] {
            const auto event = host->Poll(kLongestWait);
            service.Advance(Clock::Realtime() - start);
            if (event) Dispatch(service, *host, *event);
        });
    }
}

}  // namespace rooms
