/*
 * Drives the game processes through the same taps a player would make, waiting on each screen
 * before going on.
 */
#include "support/OnlineTrio.h"

GameProcess& OnlineTrio::EnterLobby(GameProcess& game) {
    game.Tap("Play").Tap("online.title").Tap("Online Modes/online.freeroam").Tap("online.go");
    return game.Await("sees", "no", "Online Modes");
}

GameProcess& OnlineTrio::JoinDunes(GameProcess& game) {
    return EnterLobby(game).Tap("Room List/online.join").Type("Code", "Sesame").Tap("Confirm");
}

void OnlineTrio::StartDrive() {
    EnterLobby(ali).Tap("New Room").Type("Room Name", "Dunes").Tap("online.players/Next").Type("New Code", "Sesame");
    ali.Tap("Create").AwaitSight("Waiting Room");
    JoinDunes(badr).AwaitSight("Waiting Room");
    // Ali starts only once Badr is on his member list, so that the drive begins with both players.
    ali.AwaitSight("Members/Badr").Tap("online.start");
    ali.Await("cars", "Ali Badr");
    badr.Await("cars", "Ali Badr");
}
