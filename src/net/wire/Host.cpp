#include "net/wire/Host.h"

#include <deque>
#include <stdexcept>
#include <unordered_map>

#include <enet/enet.h>
#include <fcntl.h>
#include <fmt/format.h>

namespace rooms {

namespace {

constexpr std::size_t kMaxBacklog = 4 << 20;      ///< bytes not yet acknowledged by one peer
constexpr std::size_t kPacketOverhead = 128;      ///< bytes that a queued packet takes beside its content
constexpr std::size_t kMaxWaitingData = 1 << 20;  ///< bytes received out of order from one peer
constexpr int kSocketBuffer = 4 << 20;            ///< bytes
constexpr enet_uint32 kMinTimeoutMs = 5'000;
constexpr enet_uint32 kMaxTimeoutMs = 10'000;
/// Voice has a channel of its own, so that it neither waits behind the rest nor holds it up.
constexpr enet_uint8 kMainChannel = 0;
constexpr enet_uint8 kVoiceChannel = 1;
constexpr std::size_t kChannels = 2;

struct Connection {
    PeerId id = 0;
    ENetPeer* peer = nullptr;
    std::size_t backlog = 0;
};

void OnPacketFreed(ENetPacket* packet) {
    static_cast<Connection*>(packet->userData)->backlog -= packet->dataLength + kPacketOverhead;
}

ENetHost* Open(const ENetAddress* address, std::size_t maxConnections, std::size_t maxPacketSize) {
    [[maybe_unused]] static const int initialised = enet_initialize();
    ENetHost* host = enet_host_create(address, maxConnections, kChannels, 0, 0);
    if (!host) return nullptr;
    host->maximumPacketSize = maxPacketSize;
    host->maximumWaitingData = kMaxWaitingData;
    enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, kSocketBuffer);
    enet_socket_set_option(host->socket, ENET_SOCKOPT_SNDBUF, kSocketBuffer);
    fcntl(host->socket, F_SETFD, FD_CLOEXEC);
    return host;
}

}  // namespace

struct Host::State {
    ENetHost* host = nullptr;
    std::unordered_map<PeerId, Connection> connections;
    std::deque<PeerId> closed;
    PeerId lastId = 0;

    Connection& Adopt(ENetPeer& peer) {
        Connection& connection = connections[++lastId];
        connection = {.id = lastId, .peer = &peer};
        peer.data = &connection;
        enet_peer_timeout(&peer, 0, kMinTimeoutMs, kMaxTimeoutMs);
        return connection;
    }

    std::optional<Event> Translate(const ENetEvent& event) {
        auto* connection = static_cast<Connection*>(event.peer->data);
        if (event.type == ENET_EVENT_TYPE_CONNECT) {
            // ENet would otherwise drop streams whenever the round trip wavers.
            event.peer->packetThrottleDeceleration = 0;
            return Event{Event::Kind::Connected, connection ? connection->id : Adopt(*event.peer).id};
        }
        if (event.type == ENET_EVENT_TYPE_RECEIVE) {
            Bytes packet(event.packet->data, event.packet->data + event.packet->dataLength);
            enet_packet_destroy(event.packet);
            if (!connection) return std::nullopt;
            return Event{Event::Kind::Received, connection->id, std::move(packet)};
        }
        if (!connection) return std::nullopt;
        const PeerId id = connection->id;
        event.peer->data = nullptr;
        connections.erase(id);
        return Event{Event::Kind::Disconnected, id};
    }
};

Host::Host(const std::string& address, std::uint16_t port, std::size_t maxConnections)
    : state(std::make_unique<State>()) {
    ENetAddress local{.port = port};
    if (enet_address_set_host(&local, address.c_str()) == 0) state->host = Open(&local, maxConnections, kMaxNoticeSize);
    if (!state->host) {
        throw std::runtime_error(fmt::format(
            "Cannot open UDP port {} on {}: it is in use, or that is no IPv4 address of this machine.", port, address));
    }
}

Host::Host(std::size_t maxConnections) : state(std::make_unique<State>()) {
    state->host = Open(nullptr, maxConnections, kMaxNoticeSize);
    if (!state->host) throw std::runtime_error("Cannot open a UDP socket.");
}

Host::~Host() {
    enet_host_flush(state->host);
    for (auto& [id, connection] : state->connections) enet_peer_disconnect_now(connection.peer, 0);
    enet_host_destroy(state->host);
}

PeerId Host::Connect(const std::string& address, std::uint16_t port) {
    ENetAddress remote{.port = port};
    if (enet_address_set_host(&remote, address.c_str()) != 0) return 0;
    ENetPeer* peer = enet_host_connect(state->host, &remote, kChannels, 0);
    return peer ? state->Adopt(*peer).id : 0;
}

void Host::Send(PeerId peer, std::span<const std::uint8_t> bytes, Delivery delivery) {
    const auto found = state->connections.find(peer);
    if (found == state->connections.end()) return;
    Connection& connection = found->second;
    if (connection.backlog > kMaxBacklog) return Close(peer);

    const auto flags =
        delivery == Delivery::Reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
    if (!packet) throw std::bad_alloc();
    packet->userData = &connection;
    packet->freeCallback = OnPacketFreed;
    connection.backlog += bytes.size() + kPacketOverhead;
    const enet_uint8 channel = delivery == Delivery::Voice ? kVoiceChannel : kMainChannel;
    if (enet_peer_send(connection.peer, channel, packet) != 0) enet_packet_destroy(packet);
}

bool Host::IsSending(PeerId peer) const {
    return Backlog(peer) > 0;
}

std::size_t Host::Backlog(PeerId peer) const {
    const auto found = state->connections.find(peer);
    return found == state->connections.end() ? 0 : found->second.backlog;
}

Address Host::AddressOf(PeerId peer) const {
    const auto found = state->connections.find(peer);
    return found == state->connections.end() ? 0 : ENET_NET_TO_HOST_32(found->second.peer->address.host);
}

void Host::Close(PeerId peer) {
    const auto found = state->connections.find(peer);
    if (found == state->connections.end()) return;
    enet_host_flush(state->host);
    found->second.peer->data = nullptr;
    enet_peer_disconnect_now(found->second.peer, 0);
    state->connections.erase(found);
    state->closed.push_back(peer);
}

std::optional<Host::Event> Host::Poll(std::chrono::milliseconds timeout) {
    if (!state->closed.empty()) {
        const PeerId peer = state->closed.front();
        state->closed.pop_front();
        return Event{Event::Kind::Disconnected, peer};
    }
    ENetEvent event;
    if (enet_host_service(state->host, &event, static_cast<enet_uint32>(timeout.count())) <= 0) return std::nullopt;
    return state->Translate(event);
}

std::uint16_t Host::Port() const {
    return state->host->address.port;
}

std::uint32_t Host::BytesSent() const {
    return state->host->totalSentData;
}

std::uint32_t Host::BytesReceived() const {
    return state->host->totalReceivedData;
}

}  // namespace rooms
