/*
 * Writes the room's player count against its capacity, and leaves the label unchanged outside a
 * room.
 */
#include "game/online/players/MultiplayerPlayerCountSetter.h"

#include "engine/ui/Label.h"

void MultiplayerPlayerCountSetter::UpdatePlayerCount() {
    const rooms::Room* room = rooms::Client::Get().CurrentRoom();
    if (playerCount && room) playerCount->SetText(fmt::format("{}/{}", room->PlayerCount(), room->capacity));
}
