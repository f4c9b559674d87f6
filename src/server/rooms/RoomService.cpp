/*
 * Keeps the state of connections, lobbies and rooms, and answers requests through the outbox.
 * Received decodes a packet, charges it to the sender's allowance and passes it to the Handle
 * overload for its type. Advance sets the time that the other methods read and does the periodic
 * work: timeouts, held joins, expired rooms and listings. Clients point into the room map, and the
 * counts per address must match the clients and rooms there are, so connections end through Drop
 * or Disconnected, and rooms through RemoveRoom.
 */
#include "server/rooms/RoomService.h"

#include <algorithm>
#include <cmath>

namespace rooms {

namespace {

constexpr std::size_t kMaxRooms = 2048;
constexpr std::size_t kMaxListedProperties = 16;
constexpr std::size_t kListingsPerNotice = 16;
constexpr std::size_t kListingBacklog = 64 * 1024;  ///< bytes unacknowledged, past which listings wait
constexpr double kHelloTimeout = 10;                ///< s
constexpr double kSweepInterval = 0.05;             ///< s
constexpr double kBytesPerSecond = 128 * 1024;
constexpr double kBurstBytes = 512 * 1024;
constexpr std::size_t kMessageCost = 32;       ///< bytes, on top of its size
constexpr std::size_t kSearchCost = 4 * 1024;  ///< bytes, for a request that goes through all the rooms
constexpr int kLongestDoubling = 30;

bool IsTooLong(const std::string& name) {
    return name.size() > kMaxNameSize;
}

bool SearchesRooms(const Request& message) {
    return std::holds_alternative<request::JoinLobby>(message) ||
           std::holds_alternative<request::JoinRandomRoom>(message);
}

}  // namespace

// A bucket that drains with time: what was spent shrinks by perSecond for each second since the
// last call, and a packet that would lift it over kBurstBytes is refused and not charged. At 128
// KiB a second a full bucket of 512 KiB is empty after four seconds.
bool RoomService::Allowance::Take(std::size_t bytes, double now, double perSecond) {
    spent = std::max(0.0, spent - (now - std::exchange(countedAt, now)) * perSecond);
    if (spent + bytes > kBurstBytes) return false;
    spent += bytes;
    return true;
}

// With the default limits four wrong codes cost nothing, the fifth locks for 10 s, the sixth for
// 20 s and the eleventh for 600 s, since 640 s is over the ceiling. A wrong code after more than
// 900 s without one starts the count again at one.
void RoomService::Strikes::Count(double now, const RoomLimits& limits) {
    if (now - lastWrongAt > limits.wrongCodeMemory) wrongCodes = 0;
    lastWrongAt = now;
    if (++wrongCodes < limits.wrongCodesAllowed) return;
    const int doublings = std::min(wrongCodes - limits.wrongCodesAllowed, kLongestDoubling);
    lockedUntil = now + std::min(std::ldexp(limits.codeLockout, doublings), limits.longestCodeLockout);
}

// Takes each message type that has no overload of its own and lets the client's room judge it;
// only a refusal is sent back.
void RoomService::Handle(Client& client, auto& messageForRoom) {
    // A kicked player keeps talking until the news arrives.
    if (client.room) Answer(client, Operation::Other, client.room->Handle(client.peer, messageForRoom));
}

// Frames come fifty times a second: a dropped one gets no answer either.
void RoomService::Handle(Client& client, request::Speak& message) {
    if (client.room) client.room->Speak(client.peer, message, now);
}

void RoomService::Connected(PeerId peer, Address address) {
    if (!clients.try_emplace(peer, Client{.peer = peer, .address = address, .connectedAt = now}).second) return;
    // Counted before the check, because Drop takes the connection off the count again. By default
    // the 65th connection from an address other than loopback is dropped.
    if (++origins[address].connections > limits.ConnectionsPer(address)) Drop(peer);
}

void RoomService::Received(PeerId peer, std::span<const std::uint8_t> packet) {
    const auto found = clients.find(peer);
    if (found == clients.end()) return;
    Client& client = found->second;
    auto message = DecodeRequest(packet);
    if (!message) return Drop(peer);
    const bool isHello = std::holds_alternative<request::Hello>(*message);
    const bool isChatHello = std::holds_alternative<request::ChatHello>(*message);
    // The first message must be a hello, and a second Hello is not taken: a JoinRoom without a
    // version and a Hello with one both make the two sides equal. Chat hellos and chat connections
    // are checked further on.
    if (!client.chatOnly && !isChatHello && isHello == client.gameVersion.has_value()) return Drop(peer);

    // The added cost makes many tiny messages count, and makes a request that walks through the
    // rooms pay for it: a JoinLobby of 20 bytes costs 4116.
    const std::size_t cost = packet.size() + (SearchesRooms(*message) ? kSearchCost : kMessageCost);
    if (DeliveryOf(*message) != Delivery::Reliable) {
        // A little too much is lost on the way; far too much for long is a flood.
        if (!client.unreliable.Take(cost, now, kBytesPerSecond)) {
            // The packet is lost either way; the second bucket only decides about the connection.
            // By default, packets coming 384 KiB a second past the allowance fill it by 128 KiB a
            // second net, so the drop follows after about four seconds.
            if (!client.unreliableExcess.Take(cost, now, limits.unreliableExcessPerSecond)) Drop(peer);
            return;
        }
    } else if (!client.reliable.Take(cost, now, kBytesPerSecond)) {
        return Drop(peer);
    }
    if (client.chatOnly) return ReceiveChat(client, *message);
    // A handler may drop the client and so erase what the reference points to; nothing may use it
    // after this.
    std::visit([&](auto& request) { Handle(client, request); }, *message);
}

/// A chat connection pings and chats, and nothing else.
void RoomService::ReceiveChat(Client& client, Request& message) {
    if (auto* ping = std::get_if<request::Ping>(&message)) return Handle(client, *ping);
    if (auto* subscribe = std::get_if<request::Subscribe>(&message)) return chat.Handle(client.peer, *subscribe);
    if (auto* unsubscribe = std::get_if<request::Unsubscribe>(&message)) return chat.Handle(client.peer, *unsubscribe);
    if (auto* publish = std::get_if<request::Publish>(&message)) return chat.Handle(client.peer, *publish, now);
    Answer(client, Operation::Other, Refusal::NotAllowed);
}

void RoomService::Handle(Client& client, request::ChatHello& message) {
    if (client.gameVersion) return Answer(client, Operation::Other, Refusal::NotAllowed);
    if (!chat.Open(client.peer, message)) return Drop(client.peer);
    client.gameVersion = message.appVersion;
    client.chatOnly = true;
    // A chat connection waits in the garage for a room to come; it is not idle.
    client.hasJoined = true;
}

// Without this overload and the two after it, the generic Handle would pass chat messages of a
// game connection to its room.
void RoomService::Handle(Client& client, request::Subscribe&) {
    Answer(client, Operation::Other, Refusal::NotAllowed);
}

void RoomService::Handle(Client& client, request::Unsubscribe&) {
    Answer(client, Operation::Other, Refusal::NotAllowed);
}

void RoomService::Handle(Client& client, request::Publish&) {
    Answer(client, Operation::Other, Refusal::NotAllowed);
}

// The chat relay is given this to learn whether a user sits in a room now. A room that is gone and
// a user without a live seat both give nothing.
std::optional<ChatRelay::Seat> RoomService::LiveSeat(const std::string& gameVersion, const std::string& roomName,
                                                     const std::string& userId, const std::string& secret) const {
    const auto room = rooms.find({gameVersion, roomName});
    if (room == rooms.end()) return std::nullopt;
    const auto occupant = room->second.LiveSeatOf({.userId = userId, .secret = secret});
    if (!occupant) return std::nullopt;
    return ChatRelay::Seat{occupant->actor, occupant->knownAs};
}

// A ticket counts only for the user id that the applicant names beside it.
std::optional<std::string> RoomService::AccountOf(const Applicant& applicant) const {
    auto account = tickets.UserIdOf(applicant.ticket);
    return account == applicant.userId ? account : std::nullopt;
}

// Does nothing for an unknown peer, so a host event that follows a Drop has no effect. The
// player's seat is left as a kept one. The feeding entry must go with the client, because
// PaceListings looks up each peer in it with clients.at.
void RoomService::Disconnected(PeerId peer) {
    const auto found = clients.find(peer);
    if (found == clients.end()) return;
    const Address address = found->second.address;
    Leave(found->second, true);
    chat.Close(peer);
    feeding.erase(peer);
    clients.erase(found);
    --origins[address].connections;
    ForgetOrigin(address);
}

void RoomService::Advance(double time) {
    now = std::max(now, time);
    PaceListings();
    if (now - lastSweep < kSweepInterval) return;
    lastSweep = now;

    DropIdleAndSilent();
    ForgetOldGuesses();
    LetHeldJoinsIn();
    for (auto next = rooms.begin(); next != rooms.end();) {
        // Steps on first, since RemoveRoom erases the entry.
        auto& [key, room] = *next++;
        room.ReleaseExpiredSeats(now);
        if (HasExpired(key, room)) RemoveRoom(key);
    }
    PublishListings();
}

void RoomService::DropIdleAndSilent() {
    std::vector<PeerId> idle;
    for (const auto& [peer, client] : clients) {
        const double since = now - client.connectedAt;
        // Two deadlines, both counted from the start of the connection: 10 s to say hello, and 120
        // s by default to enter a lobby or room. A client that has joined once is never idle
        // again.
        if (!client.gameVersion ? since > kHelloTimeout : !client.hasJoined && since > limits.idleTimeout) {
            idle.push_back(peer);
        }
    }
    // Dropping erases from clients, so it waits until the loop over them has ended.
    for (const PeerId peer : idle) Drop(peer);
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
    client.hasJoined = true;
    // The feed starts over with a snapshot of the lobby's visible rooms; later changes come
    // through PublishListings.
    client.listings.Clear();
    outbox.Tell(client.peer, notice::JoinedLobby{message.name});

    for (const auto& [key, room] : rooms) {
        if (key.first == client.gameVersion && room.Lobby() == message.name && room.IsVisible()) {
            client.listings.Add(room.AsListing());
        }
    }
    if (!client.listings.IsEmpty()) feeding.insert(client.peer);
    PaceListings();
}

void RoomService::Handle(Client& client, request::LeaveLobby&) {
    client.lobby.reset();
    // The peer may stay in feeding; PaceListings takes it out once it finds the feed empty.
    client.listings.Clear();
    outbox.Tell(client.peer, notice::LeftLobby{});
}

void RoomService::Handle(Client& client, request::CreateRoom& message) {
    AnswerJoin(client, Operation::Create, Create(client, message));
}

void RoomService::Handle(Client& client, request::JoinRoom& message) {
    // The game asks for one seat at a time.
    if (client.heldJoin) {
        ++client.joinsWhileLockedOut;
        return AnswerJoin(client, Operation::Join, Refusal::Invalid);
    }
    if (MustWaitToGuess(client, message)) {
        // No answer goes out yet: LetHeldJoinsIn takes the request up again once the address has
        // fewer busy guesses.
        client.heldJoin = std::move(message);
        return;
    }
    AnswerJoin(client, Operation::Join, Join(client, message));
}

void RoomService::ForgetOldGuesses() {
    for (auto next = guesses.begin(); next != guesses.end();) {
        Guesses& room = next->second;
        for (auto address = room.busyUntil.begin(); address != room.busyUntil.end();) {
            std::erase_if(address->second, [&](double until) { return until <= now; });
            address = address->second.empty() ? room.busyUntil.erase(address) : std::next(address);
        }
        const bool forgotten = room.busyUntil.empty() && now - room.lastWrongAt > limits.wrongCodeMemory;
        next = forgotten ? guesses.erase(next) : std::next(next);
    }
}

void RoomService::LetHeldJoinsIn() {
    // Joins may drop clients, which would break a loop over the map, so the peers are gathered
    // first.
    std::vector<PeerId> ready;
    for (auto& [peer, client] : clients) {
        if (client.heldJoin && !MustWaitToGuess(client, *client.heldJoin)) ready.push_back(peer);
    }
    for (const PeerId peer : ready) {
        const auto found = clients.find(peer);
        // An earlier join of this round may have dropped this peer as the stale holder of a seat.
        if (found == clients.end()) continue;
        Client& client = found->second;
        const request::JoinRoom message = *std::exchange(client.heldJoin, std::nullopt);
        AnswerJoin(client, Operation::Join, Join(client, message));
    }
}

// Only a code is guessed: a kept seat and a room that needs no code are never held up.
bool RoomService::GuessesCode(const Client& client, const request::JoinRoom& message) const {
    if (message.keptSeatOnly || !client.gameVersion) return false;
    const auto room = rooms.find({*client.gameVersion, message.name});
    return room != rooms.end() && room->second.HasCode() && !room->second.KeepsSeatFor(message.applicant);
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
    // Peer 0 stands for nobody: the client is in no room, or the room does not grant the kick.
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
    // Built outside the map first, so that a room with too large a listing is refused before
    // anything is counted or evicted.
    HostedRoom made(outbox, message.name, client.lobby.value_or(""), options, limits.listedBytesPerRoom);
    if (made.HasListingTooLarge()) return Refusal::TooLarge;
    Origin& origin = origins[client.address];
    // The address's own limit comes first, so that an address at its limit does not push out an
    // empty room.
    if (origin.rooms >= limits.RoomsPer(client.address)) return Refusal::ServerFull;
    // Evicting a room may forget its maker's origin, but not this one, which the client's own
    // connection keeps alive; the reference stays good.
    if (rooms.size() >= kMaxRooms && !RemoveLongestEmptyRoom()) return Refusal::ServerFull;

    // Clients hold pointers to rooms. A std::map never moves its entries, so they last until
    // RemoveRoom.
    HostedRoom& room = rooms.try_emplace(key, std::move(made)).first->second;
    // Set before Enter, which counts the maker's actor number in this entry.
    roomOrigins[key] = {.creator = client.peer, .address = client.address};
    ++origin.rooms;
    Enter(client, room, message.applicant, AccountOf(message.applicant));
    return std::nullopt;
}

Verdict RoomService::Join(Client& client, const request::JoinRoom& message) {
    if (const auto verdict = CheckApplicant(client, message.applicant)) return verdict;
    const Key key{*client.gameVersion, message.name};
    const auto found = rooms.find(key);
    if (found == rooms.end()) return Refusal::NoSuchRoom;
    HostedRoom& room = found->second;
    // A connection that guessed wrong too often guesses no more; its kept seats and open rooms stay open to it.
    if (GuessesCode(client, message) && client.strikes.IsLockedOut(now)) {
        // Refused before CheckEntry looks at the code, so the answer does not tell whether it was
        // right.
        ++client.joinsWhileLockedOut;
        return Refusal::NotAllowed;
    }
    const auto account = AccountOf(message.applicant);
    const Verdict entry = room.CheckEntry(message.applicant, message.code, message.keptSeatOnly, account);
    if (entry == Refusal::WrongCode) CountWrongCode(client, key);
    if (entry) return entry;
    if (const auto verdict = CheckChurn(client, key, room, message.applicant)) return verdict;
    Enter(client, room, message.applicant, account);
    return std::nullopt;
}

// True while this address has as many unexpired busy times for the room as wrong codes are
// allowed. By default the room's fifth to ninth wrong codes bring 10, 20, 40, 80 and 160 s; if one
// address sent them all in quick succession, its next code waits until the 10 s are over.
bool RoomService::MustWaitToGuess(const Client& client, const request::JoinRoom& message) {
    if (!client.gameVersion || !GuessesCode(client, message)) return false;
    const auto found = guesses.find({*client.gameVersion, message.name});
    if (found == guesses.end()) return false;
    const auto busy = found->second.busyUntil.find(client.address);
    if (busy == found->second.busyUntil.end()) return false;
    std::erase_if(busy->second, [&](double until) { return until <= now; });
    return std::cmp_greater_equal(busy->second.size(), limits.wrongCodesAllowed);
}

// Counts twice: against the connection for all rooms, and against the room for all addresses. The
// busy time falls only on the address that sent this code.
void RoomService::CountWrongCode(Client& client, const Key& key) {
    client.strikes.Count(now, limits);
    Guesses& room = guesses[key];
    if (now - room.lastWrongAt > limits.wrongCodeMemory) room.wrongCodes = 0;
    room.lastWrongAt = now;
    if (++room.wrongCodes < limits.wrongCodesAllowed) return;
    const int doublings = std::min(room.wrongCodes - limits.wrongCodesAllowed, kLongestDoubling);
    room.busyUntil[client.address].push_back(
        now + std::min(std::ldexp(limits.codeLockout, doublings), limits.longestCodeLockout));
}

Verdict RoomService::JoinRandom(Client& client, const request::JoinRandomRoom& message) {
    if (const auto verdict = CheckApplicant(client, message.applicant)) return verdict;
    const auto account = AccountOf(message.applicant);
    HostedRoom* fullest = nullptr;
    for (auto& [key, room] : rooms) {
        if (key.first != client.gameVersion || room.Lobby() != message.lobby || !room.IsVisible()) continue;
        // Only a room with more seats than the best so far is looked at further, so ties go to the
        // first suitable key in order.
        if (fullest && room.SeatCount() <= fullest->SeatCount()) continue;
        if (CheckChurn(client, key, room, message.applicant)) continue;
        if (!room.CheckEntry(message.applicant, "", false, account) && room.Matches(message.filter)) fullest = &room;
    }
    if (!fullest) return Refusal::NoMatch;
    Enter(client, *fullest, message.applicant, account);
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

// Joining and leaving over and over from one address would use up the room's actor numbers.
Verdict RoomService::CheckChurn(const Client& client, const Key& key, const HostedRoom& room,
                                const Applicant& applicant) {
    // A return to a kept seat takes no new number, so it passes even at the limit.
    if (room.KeepsSeatFor(applicant)) return std::nullopt;
    const std::size_t handedOut = roomOrigins[key].actorsHandedOut[client.address];
    return handedOut < limits.ActorsPer(client.address) ? Verdict() : Refusal::RoomClosed;
}

void RoomService::Answer(const Client& client, Operation operation, Verdict verdict) {
    if (verdict) outbox.Tell(client.peer, notice::Refused{operation, *verdict});
}

/// A sender that goes on guessing while its joins are refused is dropped.
void RoomService::AnswerJoin(Client& client, Operation operation, Verdict verdict) {
    Answer(client, operation, verdict);
    // By default the eleventh counted join ends the connection, after its refusal has been sent.
    // The client is gone then, so callers must not touch it again.
    if (client.joinsWhileLockedOut > limits.joinsWhileLockedOut) Drop(client.peer);
}

void RoomService::Enter(Client& client, HostedRoom& room, const Applicant& applicant,
                        const std::optional<std::string>& account) {
    // A player who restarts is back before the old connection has timed out.
    if (const PeerId stale = room.OccupantOfSeat(applicant)) {
        // The old connection leaves with its seat kept, so the newcomer can take it over without a
        // new actor number being counted. Its room pointer is cleared before Drop; otherwise Leave
        // would run a second time and could remove the very room being entered.
        room.Leave(stale, true, now);
        clients.at(stale).room = nullptr;
        Drop(stale);
    }
    if (!room.KeepsSeatFor(applicant))
        ++roomOrigins[{*client.gameVersion, room.Name()}].actorsHandedOut[client.address];
    client.lobby.reset();
    client.listings.Clear();
    client.room = &room;
    client.hasJoined = true;
    room.Enter(client.peer, applicant, account);
}

void RoomService::Leave(Client& client, bool keepSeat) {
    HostedRoom* room = std::exchange(client.room, nullptr);
    if (!room) return;
    room->Leave(client.peer, keepSeat, now);
    const Key key{*client.gameVersion, room->Name()};
    if (HasExpired(key, *room)) RemoveRoom(key);
    chat.Review();
}

// An empty room whose maker has gone, and that keeps nobody's seat, waits only a little for anybody to come back.
bool RoomService::HasExpired(const Key& key, const HostedRoom& room) const {
    if (room.HasExpired(now)) return true;
    const auto emptySince = room.EmptySince();
    // Emptied at 100 s with no seat kept, a room whose maker has disconnected expires at 130 s by
    // default. While the maker is connected, only the room's own expiry counts.
    if (!emptySince || room.SeatCount() > 0 || now < *emptySince + limits.orphanRoomTtl) return false;
    const auto origin = roomOrigins.find(key);
    return origin == roomOrigins.end() || !clients.contains(origin->second.creator);
}

// Cleans up at once rather than waiting for the host's event. References to the client are dead
// afterwards.
void RoomService::Drop(PeerId peer) {
    outbox.Close(peer);
    Disconnected(peer);
}

// By value: the key may be the one that the room's own entry holds.
void RoomService::RemoveRoom(const Key key) {
    // Callers pass the key of a room that exists. Its removal is queued for the lobby before the
    // erase, while its name and lobby can still be read.
    const auto found = rooms.find(key);
    const HostedRoom& room = found->second;
    if (room.IsVisible()) unpublished[{key.first, room.Lobby()}].push_back({.name = room.Name(), .removed = true});
    rooms.erase(found);
    guesses.erase(key);
    if (const auto origin = roomOrigins.find(key); origin != roomOrigins.end()) {
        const Address address = origin->second.address;
        roomOrigins.erase(origin);
        --origins[address].rooms;
        ForgetOrigin(address);
    }
    chat.Review();
}

/// What an address holds is kept while it holds anything.
void RoomService::ForgetOrigin(Address address) {
    const auto found = origins.find(address);
    if (found != origins.end() && found->second.connections == 0 && found->second.rooms == 0) origins.erase(found);
}

bool RoomService::RemoveLongestEmptyRoom() {
    // A room in use counts as emptied at now + 1, later than any real time, so it comes out first
    // only when no room is empty. The caller has made sure that there are rooms.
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
    for (auto& [peer, client] : clients) {
        if (!client.lobby) continue;
        const auto changes = unpublished.find({*client.gameVersion, *client.lobby});
        if (changes == unpublished.end()) continue;
        for (const Listing& listing : changes->second) client.listings.Add(listing);
        feeding.insert(peer);
    }
    // Changes for lobbies without listeners go too; whoever joins later gets the rooms as they are
    // then.
    unpublished.clear();
    PaceListings();
}

// The whole lobby at once could be more than a connection holds. Listings go as fast as the player's side takes them.
void RoomService::PaceListings() {
    for (auto next = feeding.begin(); next != feeding.end();) {
        const PeerId peer = *next;
        ListingFeed& feed = clients.at(peer).listings;
        // Stops once 64 KiB are unacknowledged and goes on at a later call. An outbox that reports
        // no backlog gets the whole feed at once.
        while (!feed.IsEmpty() && outbox.Backlog(peer) < kListingBacklog) {
            outbox.Tell(peer, notice::RoomList{feed.Take(kListingsPerNotice)});
        }
        next = feed.IsEmpty() ? feeding.erase(next) : std::next(next);
    }
}

}  // namespace rooms
