/*
 * Runs the player's side of the room service as a state machine: requests are sent only in states
 * that allow them, and the server's notices move the state on and raise listener callbacks.
 * Notices reach `Receive`, which handles connection, lobby and seat answers at once but passes
 * room events through the `held` queue, so a paused client gets them later and in order. `room`
 * exists from JoinedRoom until `ExitRoom`, and its player list points into `local` and `others`.
 * `links` numbers the connections, so work begun on an earlier one can tell that it is stale.
 */
#include "net/rooms/Client.h"

#include "engine/core/Crypto.h"
#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/core/Text.h"
#include "engine/platform/Settings.h"
#include "net/wire/RoomTicket.h"

namespace rooms {

namespace {

// Exactly 50,000 events may wait; one more closes the connection in `Receive`.
constexpr std::size_t kMaxHeldEvents = 50'000;
constexpr std::size_t kSecretSize = 32;  ///< bytes

RunLocal<Client> instance;

template <class... Kinds>
bool IsOneOf(const Notice& notice) {
    return (std::holds_alternative<Kinds>(notice) || ...);
}

// These kinds wait in `held` during a pause, and their handlers use `room` without a check. A new
// kind that needs either must be listed here.
bool IsRoomEvent(const Notice& event) {
    using namespace notice;
    return IsOneOf<PlayerEntered, PlayerLeft, RoomChanged, PlayerChanged, Spawned, Despawned, Called, Streamed>(event);
}

// Zero is no actor: `local.actor` is 0 outside a room.
bool IsActor(Actor actor) {
    return actor > 0 && actor <= kLastActor;
}

/// The server always answers such a call, as a fixed view cannot have gone.
bool ComesBack(const Request& message) {
    const auto* call = std::get_if<request::Call>(&message);
    return call && CreatorOf(call->view) == 0 && (call->target == Target::All || call->target == Target::AllBuffered);
}

}  // namespace

std::string_view NameOf(ClientState state) {
    // Indexed by the enum's value, so the names must keep the enum's order.
    constexpr std::array kNames{"Disconnected", "Connecting",  "Connected", "JoiningLobby",
                                "InLobby",      "JoiningRoom", "InRoom",    "LeavingRoom"};
    return kNames[static_cast<std::size_t>(state)];
}

std::string_view NameOf(DisconnectCause cause) {
    constexpr std::array kNames{"ByClient", "Unreachable", "ConnectionLost", "ProtocolError"};
    return kNames[static_cast<std::size_t>(cause)];
}

// Works on a copy of the list, because a callback may add listeners. Each one is asked again just
// before its turn, since an earlier callback may have destroyed or disabled it. The arguments are
// passed on without forwarding, so that no listener receives a moved-from value.
template <class... Parameters, class... Args>
void Client::Notify(void (Listener::*callback)(Parameters...), Args&&... arguments) {
    const auto isListening = [](const Ref<Listener>& listener) { return listener && listener->IsListening(); };
    std::vector<Ref<Listener>> audience;
    std::ranges::copy_if(listeners, std::back_inserter(audience), isListening);
    for (const auto& listener : audience) {
        if (isListening(listener)) Log::Guard("Rooms", [&] { (*listener.*callback)(arguments...); });
    }
}

// Takes the notice kinds that have no overload of their own, such as Spawned or Streamed; a
// non-template overload wins for the others.
void Client::Handle(auto& noticeForViews) {
    views.Handle(noticeForViews);
}

Client& Client::Get() {
    return *instance;
}

// The secret lasts as long as this client, so a seat can be claimed again only by the client
// object that took it.
Client::Client() : seatSecret(Crypto::RandomBytes(kSecretSize)) {
    local.isLocal = true;
}

Client::~Client() = default;

void Client::AddListener(Listener& listener) {
    // Dead entries are cleared only here. The same listener added twice would get each callback
    // twice.
    std::erase_if(listeners, [](const Ref<Listener>& known) { return !known; });
    listeners.emplace_back(listener);
}

void Client::Connect() {
    // An existing connection is replaced without `OnDisconnected`; a room still held is left with
    // `OnLeftRoom`, whose listeners already see the Disconnected state.
    link.reset();
    SetState(ClientState::Disconnected);
    ExitRoom();
    lobby.clear();
    if (address.empty()) address = Settings::Current().roomsAddress;
    ++links;
    link = std::make_unique<Link>(
        address, gameVersion, conditions,
        Link::Receiver{[this](Notice& notice) { Receive(notice); }, [this](DisconnectCause cause) { Close(cause); }});
    SetState(ClientState::Connecting);
}

void Client::Disconnect() {
    if (!link) return;
    link.reset();
    ++links;
    UpdatePendingWork();
    // The link is gone at once, but the state changes and `OnDisconnected` comes only from this
    // posted `Close`, not inside the caller. If `Connect` has made a new link by then, nothing is
    // closed.
    MainThread::Post([self = Ref(*this)] {
        if (self && !self->link && self->IsConnected()) self->Close(DisconnectCause::ByClient);
    });
}

bool Client::JoinLobby(std::string name) {
    if (state != ClientState::Connected && state != ClientState::InLobby) return false;
    // The state moves only after the send succeeded, so a failed call leaves the client as it was.
    if (!Send(request::JoinLobby{std::move(name)})) return false;
    SetState(ClientState::JoiningLobby);
    return true;
}

bool Client::LeaveLobby() {
    if (!InLobby() || !Send(request::LeaveLobby{})) return false;
    // Leaving a lobby has no state of its own, so the pending work is taken by hand; `SetState` in
    // the LeftLobby handler releases it.
    if (conditions.extraRoundTrip == 0) pendingWork.emplace();
    return true;
}

bool Client::CreateRoom(std::string name, RoomOptions options) {
    return AskForSeat(request::CreateRoom{std::move(name), std::move(options), false, MakeApplicant()});
}

bool Client::JoinOrCreateRoom(std::string name, RoomOptions options) {
    return AskForSeat(request::CreateRoom{std::move(name), std::move(options), true, MakeApplicant()});
}

bool Client::JoinRoom(std::string name, std::string code) {
    return AskForSeat(request::JoinRoom{std::move(name), std::move(code), false, MakeApplicant()});
}

bool Client::RejoinRoom(std::string name) {
    // No code is sent; the seat proof in the applicant, the same for the same address, is what
    // identifies the earlier seat's owner.
    return AskForSeat(request::JoinRoom{std::move(name), {}, true, MakeApplicant()});
}

bool Client::JoinRandomRoom(std::string lobbyName, Table filter) {
    return AskForSeat(request::JoinRandomRoom{std::move(lobbyName), std::move(filter), MakeApplicant()});
}

bool Client::LeaveRoom(bool keepSeat) {
    if (!SendToRoom(request::LeaveRoom{keepSeat})) return false;
    // The room stays, and its events are still delivered, until LeftRoom arrives; `SendToRoom`
    // already refuses.
    SetState(ClientState::LeavingRoom);
    return true;
}

bool Client::Kick(const Player& player) {
    return allowKicks && IsMaster() && !player.isLocal && SendToRoom(request::Kick{player.actor});
}

void Client::SetNickname(std::string nickname) {
    // The limit is in bytes, and a UTF-16 unit needs at most three bytes in UTF-8, so a third of
    // it in units always fits.
    if (nickname.size() > kMaxNameSize) nickname = Text::TruncateUtf16(nickname, kMaxNameSize / 3);
    // Compares the old name with the new one. The empty table still sends the name, as SetPlayer
    // carries it each time.
    if (std::exchange(local.nickname, nickname) != nickname) SetPlayerProperties({});
}

void Client::SetPlayerProperties(const Table& changes) {
    // Applied here at once. Outside a room nothing is sent, and the next join takes the values
    // along through `MakeApplicant`.
    Merge(local.properties, changes);
    if (state == ClientState::InRoom || state == ClientState::JoiningRoom) {
        Send(request::SetPlayer{local.nickname, changes});
    }
}

bool Client::SetRoomProperties(Table changes) {
    // The local copy stays unchanged until the server's RoomChanged arrives.
    return IsMaster() && SendToRoom(request::SetRoomProperties{std::move(changes)});
}

Object* Client::Instantiate(const std::string& templateName, const Pose& pose) {
    return state == ClientState::InRoom ? views.InstantiateOwn(templateName, pose) : nullptr;
}

void Client::ResumeQueue() {
    // The pause ends even when nothing is held. Delivery is posted so that no event handler runs
    // inside the caller; events arriving before then join the back of the queue, so order is kept.
    if (!std::exchange(paused, false) || held.empty()) return;
    MainThread::Post([self = Ref(*this)] {
        if (self) self->DeliverHeld();
    });
}

double Client::ServerTime() const {
    return link && IsReady() ? link->ServerTime() : 0;
}

int Client::PingMs() const {
    constexpr double kLongest = 60;
    // Seconds become rounded milliseconds: 0.0426 gives 42.6, plus 0.5 is 43.1, cut to 43. The cap
    // of 60 seconds keeps the result within an int.
    return link ? static_cast<int>(std::min(link->RoundTrip(), kLongest) * 1000 + 0.5) : 0;
}

Traffic Client::TakeTraffic() {
    return link ? link->TakeTraffic() : Traffic{};
}

void Client::Simulate(Conditions badNetwork) {
    conditions = badNetwork;
    if (link) link->SetConditions(conditions);
    UpdatePendingWork();
}

void Client::SetState(ClientState next) {
    state = next;
    UpdatePendingWork();
}

// A simulated delay runs on the game's clock, which therefore must not wait for the answer.
void Client::UpdatePendingWork() {
    using enum ClientState;
    const bool isAsking = state == Connecting || state == JoiningLobby || state == JoiningRoom || state == LeavingRoom;
    if (link && conditions.extraRoundTrip == 0 && (isAsking || awaitedEchoes > 0)) {
        // Taken only if absent, so one hold spans several overlapping waits.
        if (!pendingWork) pendingWork.emplace();
    } else {
        pendingWork.reset();
    }
}

bool Client::Send(const Request& message) {
    if (!link) return false;
    if (link->Send(message)) return true;
    Log::Warning("[Rooms] A message of more than {} bytes was not sent.", kMaxRequestSize);
    return false;
}

bool Client::SendToRoom(const Request& message) {
    if (state != ClientState::InRoom || !Send(message)) return false;
    if (ComesBack(message)) {
        // Counted down in `Receive` when the call comes back.
        ++awaitedEchoes;
        UpdatePendingWork();
    }
    return true;
}

bool Client::AskForSeat(Request message) {
    if (state != ClientState::Connected && state != ClientState::InLobby) {
        Log::Warning("[Rooms] Cannot enter a room while the client is {}.", NameOf(state));
        return false;
    }
    if (ticketSource) {
        // Set before the ticket is fetched, so a second request for a seat is refused during the
        // wait.
        SetState(ClientState::JoiningRoom);
        SendWithTicket(Ref(*this), links, std::move(message));
        return true;
    }
    if (!Send(message)) return false;
    SetState(ClientState::JoiningRoom);
    return true;
}

// Without a ticket the join goes all the same: the player is in the room under an id of the room's own.
Task<> Client::SendWithTicket(Ref<Client> self, std::uint64_t link, Request message) {
    std::string ticket;
    try {
        ticket = co_await self->ticketSource(ServiceName(self->address));
    } catch (const std::exception& error) {
        Log::Warning("[Rooms] No ticket proves the account to the room server: {}", error.what());
    }
    // The wait can outlast the client, its connection or the attempt. `links` grows in `Connect`,
    // `Disconnect` and `Close`, so a changed number means the request belongs to an earlier
    // connection.
    if (!self || self->links != link || self->state != ClientState::JoiningRoom) co_return;
    std::visit(
        [&](auto& request) {
            if constexpr (requires { request.applicant.ticket; }) request.applicant.ticket = std::move(ticket);
        },
        message);
    // The state was set ahead of the send, so a failure must undo it; `lobby` keeps its name
    // during a join and tells which state to return to.
    if (!self->Send(message)) self->SetState(self->lobby.empty() ? ClientState::Connected : ClientState::InLobby);
}

// Each server sees another secret, so none can take this player's seat on a second one.
std::string Client::SeatProof() const {
    // An empty address counts as the one `Connect` would fill in, so the proof is the same before
    // and after connecting.
    return Crypto::HmacSha256(seatSecret, address.empty() ? Settings::Current().roomsAddress : address);
}

Applicant Client::MakeApplicant() const {
    return {userId, SeatProof(), local.nickname, local.properties};
}

void Client::Receive(Notice& notice) {
    if (!IsRoomEvent(notice)) return std::visit([this](auto& message) { this->Handle(message); }, notice);
    // Keeps events out of the queue when there is no room; `ExitRoom` empties the queue too, so
    // handlers can rely on `room`.
    if (!room) return;
    const auto* call = std::get_if<notice::Called>(&notice);
    // Counted on arrival rather than delivery, so a paused queue does not keep the work pending.
    if (call && call->sender == local.actor && CreatorOf(call->view) == 0 && awaitedEchoes > 0) {
        --awaitedEchoes;
        UpdatePendingWork();
    }
    // Queued even when not paused, so it cannot overtake events already waiting.
    Hold(std::move(notice));
    if (held.size() > kMaxHeldEvents) return Close(DisconnectCause::ProtocolError);
    DeliverHeld();
}

// Only the newest stream message of a view is worth keeping through a long pause.
void Client::Hold(Notice notice) {
    // The newer message goes to the back, not into the old one's place: stream 7, a call, stream 7
    // becomes the call, then the newer stream 7.
    if (const auto* stream = std::get_if<notice::Streamed>(&notice)) {
        std::erase_if(held, [&](const Notice& earlier) {
            const auto* other = std::get_if<notice::Streamed>(&earlier);
            return other && other->view == stream->view;
        });
    }
    held.push_back(std::move(notice));
}

void Client::DeliverHeld() {
    // Both conditions are read anew each turn, because a handler may pause the queue or leave the
    // room. The event is popped before it is handled for the same reason.
    while (!paused && !held.empty()) {
        Notice notice = std::move(held.front());
        held.pop_front();
        Log::Guard("Rooms", [&] { std::visit([this](auto& message) { this->Handle(message); }, notice); });
    }
}

void Client::Close(DisconnectCause cause) {
    link.reset();
    ++links;
    lobby.clear();
    SetState(ClientState::Disconnected);
    ExitRoom();
    Notify(&Listener::OnDisconnected, cause);
}

void Client::ExitRoom() {
    // Makes a second call harmless, so `OnLeftRoom` is raised once per room.
    if (!room) return;
    ClearQueue();
    views.LeaveRoom();
    // Goes before `others`, which holds the players it points to. The local nickname and
    // properties are kept for the next room.
    room.reset();
    knownAs.clear();
    others.clear();
    local.actor = 0;
    local.isMaster = false;
    voice.OnLeftRoom();
    Notify(&Listener::OnLeftRoom);
}

void Client::ClearQueue() {
    held.clear();
    // A pause left over from one room would otherwise hold back the events of the next.
    paused = false;
    awaitedEchoes = 0;
    UpdatePendingWork();
}

Player& Client::AddPlayer(Member member) {
    Player& player = others[member.actor];
    player.actor = member.actor;
    player.nickname = std::move(member.nickname);
    player.properties = std::move(member.properties);
    // Keeps the players sorted by actor: adding 3 to 1 and 4 gives 1, 3, 4. Callers must first
    // check that the actor is not present.
    room->players.insert(std::ranges::lower_bound(room->players, player.actor, {}, &Player::actor), &player);
    return player;
}

void Client::Handle(notice::Welcome&) {
    if (state != ClientState::Connecting) return;
    SetState(ClientState::Connected);
    Notify(&Listener::OnConnected);
}

void Client::Handle(notice::Refused& refused) {
    const Failure failure{refused.reason};
    if (refused.operation == Operation::Other || state != ClientState::JoiningRoom) {
        return Log::Warning("[Rooms] The server refused a request: {}", failure.Message());
    }
    // Set before the callback, so that a listener can ask for another room right away.
    SetState(lobby.empty() ? ClientState::Connected : ClientState::InLobby);
    switch (refused.operation) {
        case Operation::Create: return Notify(&Listener::OnCreateRoomFailed, failure);
        case Operation::JoinRandom: return Notify(&Listener::OnJoinRandomFailed, failure);
        default: return Notify(&Listener::OnJoinRoomFailed, failure);
    }
}

void Client::Handle(notice::JoinedLobby& joined) {
    if (state != ClientState::JoiningLobby) return;
    lobby = std::move(joined.name);
    SetState(ClientState::InLobby);
    Notify(&Listener::OnJoinedLobby);
}

void Client::Handle(notice::LeftLobby&) {
    lobby.clear();
    // Called even when the state stays the same, because it also releases the pending work that
    // `LeaveLobby` took.
    SetState(InLobby() ? ClientState::Connected : state);
    Notify(&Listener::OnLeftLobby);
}

void Client::Handle(notice::RoomList& list) {
    if (!room) Notify(&Listener::OnRoomListChanged, list.changes);
}

void Client::Handle(notice::JoinedRoom& joined) {
    if (state != ClientState::JoiningRoom || !IsActor(joined.self)) return Close(DisconnectCause::ProtocolError);
    lobby.clear();
    ClearQueue();
    local.actor = joined.self;
    knownAs = std::move(joined.userId);
    room = Room{std::move(joined.name), joined.capacity, std::move(joined.properties), {&local}};
    // The list may include this player, who is already in `players`; the `FindPlayer` check skips
    // that entry and any repeated actor.
    for (Member& member : joined.members) {
        // A reclaimed seat brings back what was set before; what has been set here since is newer.
        if (member.actor == local.actor) local.properties.merge(member.properties);
        if (IsActor(member.actor) && !room->FindPlayer(member.actor)) AddPlayer(std::move(member));
    }
    for (Player* player : room->players) player->isMaster = player->actor == joined.master;
    // Comes before the callbacks, so listeners can already send to the room and instantiate
    // objects.
    SetState(ClientState::InRoom);
    voice.OnJoinedRoom();
    if (joined.created) Notify(&Listener::OnCreatedRoom);
    Notify(&Listener::OnJoinedRoom);
}

void Client::Handle(notice::LeftRoom&) {
    if (!room) return;
    // Precedes `ExitRoom`, so a listener can join the next room from `OnLeftRoom`.
    SetState(ClientState::Connected);
    ExitRoom();
}

void Client::Handle(notice::PlayerEntered& entered) {
    const Actor actor = entered.member.actor;
    if (!IsActor(actor) || room->FindPlayer(actor) || room->PlayerCount() >= kMaxCapacity) return;
    Notify(&Listener::OnPlayerEntered, AddPlayer(std::move(entered.member)));
}

void Client::Handle(notice::PlayerLeft& left) {
    // The local player is not in `others`, so a notice naming it does nothing.
    if (!others.contains(left.actor)) return;
    views.DestroyObjectsOf(left.actor);
    // The extracted node keeps the leaver alive for the callbacks below. It is checked before
    // `room` is used: had the room been left during the destruction, `others` would be empty.
    const auto leaver = others.extract(left.actor);
    if (!leaver) return;
    std::erase(room->players, &leaver.mapped());
    for (Player* player : room->players) player->isMaster = player->actor == left.master;
    Player* master = room->Master();
    // The leaver keeps its old flag, as the loop touched only those who remain. If master 1 leaves
    // and 2 takes over, listeners hear of the new master 2 first, then that 1 left.
    if (leaver.mapped().isMaster && master) Notify(&Listener::OnMasterChanged, *master);
    Notify(&Listener::OnPlayerLeft, leaver.mapped());
}

void Client::Handle(notice::RoomChanged& changed) {
    Merge(room->properties, changed.changes);
    Notify(&Listener::OnRoomPropertiesChanged, changed.changes);
}

void Client::Handle(notice::PlayerChanged& changed) {
    Player* player = room->FindPlayer(changed.actor);
    if (!player) return;
    // The local player's values were set when the change was made; applying the echo could undo a
    // newer one. Listeners are told either way.
    if (!player->isLocal) {
        player->nickname = std::move(changed.nickname);
        Merge(player->properties, changed.changes);
    }
    Notify(&Listener::OnPlayerPropertiesChanged, *player, changed.changes);
}

}  // namespace rooms
