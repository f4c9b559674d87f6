/*
 * Walks the game through its menus to the lobby and puts extra players beside it on the same rooms
 * address. `Host` and `Member` both build on `Guest`, and each request goes out only after the
 * state it depends on was reached: connected, then in the lobby, then in a room.
 */
#include "support/OnlineGame.h"

#include "engine/platform/Settings.h"

void OnlineGame::EnterLobby() {
    if (!game.Sees("Online Modes")) game.Tap("Play").Tap("online.title");
    game.Tap("Online Modes/online.freeroam").Tap("online.go");
    game.Await("the lobby", [this] { return !game.Sees("Online Modes"); });
}

uint16_t OnlineGame::ServerPort() {
    const std::string& address = Settings::Current().roomsAddress;
    // Takes what follows the last colon, so "localhost:7000" gives 7000.
    return static_cast<uint16_t>(std::stoi(address.substr(address.rfind(':') + 1)));
}

RoomGuest& OnlineGame::Guest(std::string name, const std::string& lobby) {
    // A deque keeps its elements in place when it grows at the end, so references handed out
    // earlier stay valid.
    RoomGuest& guest = guests.emplace_back(std::move(name), Settings::Current().roomsAddress);
    guest.Connect();
    game.Await("a connection", [&] { return guest.IsReady(); });
    guest.JoinLobby(lobby);
    game.Await("the lobby", [&] { return guest.InLobby(); });
    return guest;
}

RoomGuest& OnlineGame::Host(std::string name, std::string room, rooms::Value map, std::string code, uint8_t capacity,
                            const std::string& lobby) {
    RoomGuest& host = Guest(std::move(name), lobby);
    // "Password" is also a listed property, in addition to being set on the room.
    host.CreateRoom(std::move(room), {.capacity = capacity,
                                      .properties = {{"MapName", std::move(map)}, {"Password", std::move(code)}},
                                      .listedProperties = {"Password"}});
    game.Await("a new room", [&] { return host.InRoom(); });
    return host;
}

RoomGuest& OnlineGame::Member(std::string name, std::string room, std::string code) {
    RoomGuest& member = Guest(std::move(name));
    member.JoinRoom(std::move(room), std::move(code));
    game.Await("a seat", [&] { return member.InRoom(); });
    return member;
}
