#include "support/RawRoomPeer.h"

using Kind = rooms::Host::Event::Kind;

RawRoomPeer::RawRoomPeer(std::uint16_t port) : server(host.Connect("127.0.0.1", port)) {
    if (NextEvent().kind != Kind::Connected) throw std::runtime_error("The room server refused the connection.");
}

void RawRoomPeer::SendBytes(const rooms::Bytes& packet) {
    host.Send(server, packet, rooms::Delivery::Reliable);
}

rooms::Actor RawRoomPeer::Join(std::string room, std::string userId, std::string code) {
    Send(rooms::request::Hello{.gameVersion = "1"});
    Send(rooms::request::JoinRoom{.name = room, .code = code, .applicant = {.userId = userId, .nickname = userId}});
    Settle();
    const auto joined = Received<rooms::notice::JoinedRoom>();
    return joined.empty() ? 0 : joined.back().self;
}

// Leaving the lobby is answered in any state, and changes nothing that these tests look at.
bool RawRoomPeer::Settle() {
    Send(rooms::request::LeaveLobby{});
    for (auto event = NextEvent(); event.kind == Kind::Received; event = NextEvent()) {
        rooms::Notice notice = rooms::DecodeNotice(event.packet).value();
        if (std::holds_alternative<rooms::notice::LeftLobby>(notice)) return true;
        notices.push_back(std::move(notice));
    }
    return false;
}

rooms::Host::Event RawRoomPeer::NextEvent() {
    for (int second = 0; second < 20; ++second) {
        if (auto event = host.Poll(std::chrono::seconds(1))) return std::move(*event);
    }
    throw std::runtime_error("The room server did not answer.");
}
