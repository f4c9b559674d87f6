#include "server/rooms/RoomService.h"

#include <algorithm>

namespace rooms {

namespace {

constexpr std::size_t kMaxRooms = 2048;
constexpr std::size_t kMaxListedProperties = 16;
constexpr std::size_t kListingsPerNotice = 16;
constexpr double kHelloTimeout = 10;     ///< s
constexpr double kSweepInterval = 0.05;  ///< s
constexpr double kBytesPerSecond = 128 * 1024;
constexpr double kBurstBytes = 512 * 1024;
constexpr std::size_t kMessageCost = 32;       ///< bytes, on top of its size
constexpr std::size_t kSearchCost = 4 * 1024;  ///< bytes, for a request that goes through all the rooms

bool IsTooLong(const std::string& name) {
    return name.size() > kMaxNameSize;
}

bool SearchesRooms(const Request& message) {
    return std::holds_alternative<request::JoinLobby>(message) ||
           std::holds_alternative<request::JoinRandomRoom>(message);
}

}  // namespace

bool RoomService::Allowance::Take(std::size_t bytes, double now) {
    spent = std::max(0.0, spent - (now - std::exchange(countedAt, now)) * kBytesPerSecond);
    if (spent + bytes > kBurstBytes) return false;
    spent += bytes;
    return true;
}

void RoomService::Handle(Client& client, auto& messageForRoom) {
    // A kicked player keeps talking until the news arrives.
    if (client.room) Answer(client, Operation::Other, client.room->Handle(client.peer, messageForRoom));
}

void RoomService::Connected(PeerId peer) {
    clients.try_emplace(peer, Client{.peer = peer, .connectedAt = now});
}

void RoomService::Received(PeerId peer, std::span<const std::uint8_t> packet) {
    const auto found = clients.find(peer);
    if (found == clients.end()) return;
    Client& client = found->second;
    auto message = DecodeRequest(packet);
    if (!message) return Drop(peer);
    const bool isHello = std::holds_alternative<request::Hello>(*message);
    if (isHello == client.gameVersion.has_value()) return Drop(peer);

    const std::size_t cost = packet.size() + (SearchesRooms(*message) ? kSearchCost : kMessageCost);
    if (DeliveryOf(*message) == Delivery::Unreliable) {
        if (!client.unreliable.Take(cost, now)) return;
    } else if (!client.reliable.Take(cost, now)) {
        return Drop(peer);
    }
    std::visit([&](auto& request) { Handle(client, request); }, *message);
}

void RoomService::Disconnected(PeerId peer) {
    const auto found = clients.find(peer);
    if (found == clients.end()) return;
    Leave(found->second, true);
    clients.erase(found);
}

void RoomService::Advance(double time) {
    now = std::max(now, time);
    if (now - lastSweep < kSweepInterval) return;
    lastSweep = now;

    std::vector<PeerId> silent;
    for (const auto& [peer, client] : clients) {
        if (!client.gameVersion && now - client.connectedAt > kHelloTimeout) silent.push_back(peer);
    }
    for (const PeerId peer : silent) Drop(peer);

    for (auto next = rooms.begin(); next != rooms.end();) {
        auto& [key, room] = *next++;
        room.ReleaseExpiredSeats(now);
        if (room.HasExpired(now)) RemoveRoom(key);
    }
    PublishListings();
}

void RoomService::Handle(Client& client, request::Hello& message) {
    if (message.protocol != kProtocolVersion || IsTooLong(message.gameVersion)) return Drop(client.peer);
    client.gameVersion = message.gameVersion;
    outbox.Tell(client.peer, notice::Welcome{now});
}

void RoomService::Handle(Client& client, request::Ping& message) {
    outbox.Tell(client.peer, notice::Pong{message.sentAt, now});
}

void RoomService::Handle(Client& client, request::JoinLobby& message) {
    if (client.room) return Answer(client, Operation::Other, Refusal::Invalid);
    if (IsTooLong(message.name)) return Drop(client.peer);
    client.lobby = message.name;
    outbox.Tell(client.peer, notice::JoinedLobby{message.name});

    std::vector<Listing> listings;
    for (const auto& [key, room] : rooms) {
        if (key.first == client.gameVersion && room.Lobby() == message.name && room.IsVisible()) {
            listings.push_back(room.AsListing());
        }
    }
    SendListings(client.peer, listings);
}

void RoomService::Handle(Client& client, request::LeaveLobby&) {
    client.lobby.reset();
    outbox.Tell(client.peer, notice::LeftLobby{});
}

void RoomService::Handle(Client& client, request::CreateRoom& message) {
    Answer(client, Operation::Create, Create(client, message));
}

void RoomService::Handle(Client& client, request::JoinRoom& message) {
    Answer(client, Operation::Join, Join(client, message));
}

void RoomService::Handle(Client& client, request::JoinRandomRoom& message) {
    Answer(client, Operation::JoinRandom, JoinRandom(client, message));
}

void RoomService::Handle(Client& client, request::LeaveRoom& message) {
    if (!client.room) return;
    Leave(client, message.keepSeat);
    outbox.Tell(client.peer, notice::LeftRoom{});
}

void RoomService::Handle(Client& client, request::Kick& message) {
    const PeerId target = client.room ? client.room->KickTarget(client.peer, message.actor) : 0;
    if (!target) return Answer(client, Operation::Other, Refusal::NotAllowed);
    Leave(clients.at(target), false);
    outbox.Tell(target, notice::LeftRoom{.kicked = true});
}

Verdict RoomService::Create(Client& client, request::CreateRoom& message) {
    if (const auto verdict = CheckApplicant(client, message.applicant)) return verdict;
    const RoomOptions& options = message.options;
    if (message.name.empty()) return Refusal::Invalid;
    if (IsTooLong(message.name) || EncodedSize(options.properties) > kMaxPropertiesSize ||
        options.listedProperties.size() > kMaxListedProperties ||
        std::ranges::any_of(options.listedProperties, IsTooLong)) {
        return Refusal::TooLarge;
    }
    const Key key{*client.gameVersion, message.name};
    if (rooms.contains(key)) {
        if (!message.joinIfExists) return Refusal::NameTaken;
        return Join(client, {.name = message.name, .applicant = message.applicant});
    }
    if (rooms.size() >= kMaxRooms && !RemoveLongestEmptyRoom()) return Refusal::ServerFull;
    const auto made = rooms.try_emplace(key, outbox, message.name, client.lobby.value_or(""), options).first;
    Enter(client, made->second, message.applicant);
    return std::nullopt;
}

Verdict RoomService::Join(Client& client, const request::JoinRoom& message) {
    if (const auto verdict = CheckApplicant(client, message.applicant)) return verdict;
    const auto found = rooms.find({*client.gameVersion, message.name});
    if (found == rooms.end()) return Refusal::NoSuchRoom;
    HostedRoom& room = found->second;
    if (const auto verdict = room.CheckEntry(message.applicant, message.code, message.keptSeatOnly)) return verdict;
    Enter(client, room, message.applicant);
    return std::nullopt;
}

Verdict RoomService::JoinRandom(Client& client, const request::JoinRandomRoom& message) {
    if (const auto verdict = CheckApplicant(client, message.applicant)) return verdict;
    HostedRoom* fullest = nullptr;
    for (auto& [key, room] : rooms) {
        if (key.first != client.gameVersion || room.Lobby() != message.lobby || !room.IsVisible()) continue;
        if (fullest && room.SeatCount() <= fullest->SeatCount()) continue;
        if (!room.CheckEntry(message.applicant, "", false) && room.Matches(message.filter)) fullest = &room;
    }
    if (!fullest) return Refusal::NoMatch;
    Enter(client, *fullest, message.applicant);
    return std::nullopt;
}

Verdict RoomService::CheckApplicant(const Client& client, const Applicant& applicant) const {
    if (client.room) return Refusal::Invalid;
    if (IsTooLong(applicant.userId) || IsTooLong(applicant.secret) || IsTooLong(applicant.nickname) ||
        EncodedSize(applicant.properties) > kMaxPropertiesSize) {
        return Refusal::TooLarge;
    }
    return std::nullopt;
}

void RoomService::Answer(const Client& client, Operation operation, Verdict verdict) {
    if (verdict) outbox.Tell(client.peer, notice::Refused{operation, *verdict});
}

void RoomService::Enter(Client& client, HostedRoom& room, const Applicant& applicant) {
    // A player who restarts is back before the old connection has timed out.
    if (const PeerId stale = room.OccupantOfSeat(applicant)) {
        room.Leave(stale, true, now);
        clients.at(stale).room = nullptr;
        Drop(stale);
    }
    client.lobby.reset();
    client.room = &room;
    room.Enter(client.peer, applicant);
}

void RoomService::Leave(Client& client, bool keepSeat) {
    HostedRoom* room = std::exchange(client.room, nullptr);
    if (!room) return;
    room->Leave(client.peer, keepSeat, now);
    if (room->HasExpired(now)) RemoveRoom({*client.gameVersion, room->Name()});
}

void RoomService::Drop(PeerId peer) {
    outbox.Close(peer);
    Disconnected(peer);
}

void RoomService::RemoveRoom(const Key& key) {
    const auto found = rooms.find(key);
    const HostedRoom& room = found->second;
    if (room.IsVisible()) unpublished[{key.first, room.Lobby()}].push_back({.name = room.Name(), .removed = true});
    rooms.erase(found);
}

bool RoomService::RemoveLongestEmptyRoom() {
    const auto longest = std::ranges::min_element(
        rooms, {}, [&](const auto& entry) { return entry.second.EmptySince().value_or(now + 1); });
    if (!longest->second.EmptySince()) return false;
    RemoveRoom(longest->first);
    return true;
}

void RoomService::PublishListings() {
    for (auto& [key, room] : rooms) {
        if (room.TakeListingChange() && room.IsVisible()) {
            unpublished[{key.first, room.Lobby()}].push_back(room.AsListing());
        }
    }
    if (unpublished.empty()) return;
    for (const auto& [peer, client] : clients) {
        if (!client.lobby) continue;
        const auto changes = unpublished.find({*client.gameVersion, *client.lobby});
        if (changes != unpublished.end()) SendListings(peer, changes->second);
    }
    unpublished.clear();
}

void RoomService::SendListings(PeerId peer, const std::vector<Listing>& listings) {
    for (std::size_t first = 0; first < listings.size(); first += kListingsPerNotice) {
        const std::size_t end = std::min(first + kListingsPerNotice, listings.size());
        outbox.Tell(peer, notice::RoomList{{listings.begin() + first, listings.begin() + end}});
    }
}

}  // namespace rooms
