#include "net/rooms/Client.h"
#include "support/OnlineGame.h"
#include "support/RawRoomPeer.h"
#include "tour/Tour.h"

TEST_P(Tour, RoleplayLobby) {
    game.StartInGarage();
    OnlineGame online(game);
    game.Tap("Play").Tap("online.title").Tap("Online Modes/online.roleplay");
    Shoot("roleplay-card");
    game.Tap("online.go");
    game.Await("the lobby", [this] { return game.Sees("Roleplay Lobby"); });
    Shoot("roleplay-lobby");

    game.Tap("New Room").Type("Room Name", "Night run").Tap("Create");
    Shoot("roleplay-create-alert");
    game.Tap("Create Room/Close");

    // Two police players are in the room already.
    RoomGuest& host = online.Host("Faisal", "Dunes", "Roleplay", "", 4, "Roleplay");
    host.SetPlayerProperties({{"Role", int32_t{1}}});
    online.Host("سلطان", "دورية الليل", "Roleplay", "", 4, "Roleplay");
    RoomGuest& second = online.Guest("Omar", "Roleplay");
    second.JoinRoom("Dunes");
    online.Wait([&] { return second.InRoom(); });
    second.SetPlayerProperties({{"Role", int32_t{1}}});
    online.Wait([&] { return game.Sees("2 / 4"); });
    Shoot("roleplay-lobby-rooms");
    game.Tap("Room: Dunes/online.join");
    game.AwaitSight("Role Panel");
    Shoot("roleplay-role-panel");
    game.Tap("Drifter");
    Shoot("roleplay-role-picked");
    game.Tap("Continue").AwaitSight("Waiting Room");
    Shoot("roleplay-waiting-room");
}
