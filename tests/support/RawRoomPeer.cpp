/*
 * Speaks the room protocol request by request and keeps the decoded notices in `notices`. A method
 * that needs an outcome notes the length of that list, sends its requests and calls `Settle`,
 * which sends one more request as a marker and reads until that is answered. What was added in
 * between is then searched for the result. `Pump` takes in notices without sending or waiting, for
 * tests that run the peer beside something else.
 */
#include "support/RawRoomPeer.h"

using Kind = rooms::Host::Event::Kind;

RawRoomPeer::RawRoomPeer(std::uint16_t port, const std::string& from)
    : host(from, 0, 1), server(host.Connect("127.0.0.1", port)) {
    // The first event has to be the connection itself; any other is taken as a refusal.
    if (NextEvent().kind != Kind::Connected) throw std::runtime_error("The room server refused the connection.");
}

void RawRoomPeer::SendBytes(const rooms::Bytes& packet) {
    host.Send(server, packet, rooms::Delivery::Reliable);
}

rooms::Actor RawRoomPeer::Join(std::string room, std::string userId, std::string code, std::string secret) {
    // The exchange sends the greeting on the first use only: it gives the old value and leaves
    // true behind.
    if (!std::exchange(saidHello, true)) Send(rooms::request::Hello{.gameVersion = "1"});
    const std::size_t before = notices.size();
    Send(rooms::request::JoinRoom{
        .name = room, .code = code, .applicant = {.userId = userId, .secret = secret, .nickname = userId}});
    Settle();
    // Starts at the old length, so a room joined earlier is not mistaken for this one. Without a
    // new `JoinedRoom` the result is 0.
    for (std::size_t i = before; i < notices.size(); ++i) {
        if (const auto* joined = std::get_if<rooms::notice::JoinedRoom>(&notices[i])) return joined->self;
    }
    return 0;
}

// Like `Join`, but with a request the caller filled in, and with the whole notice as the result.
std::optional<rooms::notice::JoinedRoom> RawRoomPeer::Enter(rooms::request::JoinRoom join) {
    if (!std::exchange(saidHello, true)) Send(rooms::request::Hello{.gameVersion = "1"});
    const std::size_t before = notices.size();
    Send(join);
    Settle();
    for (std::size_t i = before; i < notices.size(); ++i) {
        if (const auto* joined = std::get_if<rooms::notice::JoinedRoom>(&notices[i])) return *joined;
    }
    return std::nullopt;
}

bool RawRoomPeer::Create(std::string room, rooms::Table properties, std::string userId) {
    if (!std::exchange(saidHello, true)) Send(rooms::request::Hello{.gameVersion = "1"});
    // The room outlives its last player by 600,000 ms, which is ten minutes.
    rooms::RoomOptions options{.emptyRoomTtlMs = 600'000, .properties = std::move(properties)};
    // Lists every property, so that the lobby can show all of them.
    for (const auto& [key, value] : options.properties) options.listedProperties.push_back(key);
    const std::size_t before = notices.size();
    // Both requests go out without waiting in between; the one `Settle` below covers them
    // together.
    Send(rooms::request::JoinLobby{"Freeroam"});
    Send(rooms::request::CreateRoom{.name = room, .options = options, .applicant = {.userId = userId}});
    Settle();
    return std::any_of(notices.begin() + before, notices.end(),
                       [](const auto& notice) { return std::holds_alternative<rooms::notice::JoinedRoom>(notice); });
}

bool RawRoomPeer::ChatHello(std::string userId, std::string secret, std::string appVersion) {
    // Marks the greeting as done too, so that no room `Hello` follows on this connection, and
    // makes `Settle` use a ping.
    saidHello = chatting = true;
    const std::size_t before = notices.size();
    Send(rooms::request::ChatHello{.appId = "skarvel-chat",
                                   .appVersion = std::move(appVersion),
                                   .userId = std::move(userId),
                                   .secret = std::move(secret)});
    Settle();
    return std::any_of(notices.begin() + before, notices.end(),
                       [](const auto& notice) { return std::holds_alternative<rooms::notice::ChatWelcome>(notice); });
}

std::vector<rooms::Refusal> RawRoomPeer::Refusals() const {
    std::vector<rooms::Refusal> reasons;
    for (const auto& refused : Received<rooms::notice::Refused>()) reasons.push_back(refused.reason);
    return reasons;
}

// Leaving the lobby is answered in any state, and changes nothing that these tests look at. A chat connection may only
// ping, and its pong comes after everything sent before.
bool RawRoomPeer::Settle() {
    if (!connected) return false;
    // Tells the pong of this marker from one that answers a ping a test sent with another time.
    constexpr double kMarker = -1;
    if (chatting) {
        Send(rooms::request::Ping{kMarker});
    } else {
        Send(rooms::request::LeaveLobby{});
    }
    // Ends at the first event that is not a packet, which is taken as the end of the connection.
    // The marker's own answer is not added to `notices`, while everything before it is.
    for (auto event = NextEvent(); event.kind == Kind::Received; event = NextEvent()) {
        rooms::Notice notice = rooms::DecodeNotice(event.packet).value();
        if (!chatting && std::holds_alternative<rooms::notice::LeftLobby>(notice)) return true;
        const auto* pong = std::get_if<rooms::notice::Pong>(&notice);
        if (chatting && pong && pong->sentAt == kMarker) return true;
        notices.push_back(std::move(notice));
    }
    connected = false;
    return false;
}

// A zero timeout takes only what has already arrived. A lost connection ends the loop and turns
// later calls of `Pump` and `Settle` into no-ops.
void RawRoomPeer::Pump() {
    while (connected) {
        std::optional<rooms::Host::Event> event = host.Poll(std::chrono::milliseconds(0));
        if (!event) return;
        if (event->kind != Kind::Received) {
            connected = false;
            return;
        }
        notices.push_back(rooms::DecodeNotice(event->packet).value());
    }
}

rooms::Host::Event RawRoomPeer::NextEvent() {
    // Up to 20 polls of one second each, so a silent server ends the test with an exception after
    // about 20 seconds instead of hanging it.
    for (int second = 0; second < 20; ++second) {
        if (auto event = host.Poll(std::chrono::seconds(1))) return std::move(*event);
    }
    throw std::runtime_error("The room server did not answer.");
}
