#include "game/online/roleplay/RolePlayRoomCreator.h"

#include "game/playerdata/DataHandler.h"

void RolePlayRoomCreator::RoleSelected() {
    roleSelected = true;
    SetActive(roleAlertIcon, false);
}

void RolePlayRoomCreator::OnClickCreateRoom() {
    if (!roleSelected) return SetActive(roleAlertIcon, true);
    if (std::ssize(maps) <= kRoleplayMapIndex)
        return Log::Error("[RolePlayRoomCreator] The map list has no roleplay map.");
    if (const auto store = DataHandler::Instance()) {
        store->selectedMap = kRoleplayMapIndex;
        store->sceneName = maps[kRoleplayMapIndex];
    }
    RoomCreator::OnClickCreateRoom();
}

// Two players to a role fill a room of four. The map is fixed, so its name shows what will be played.
void RolePlayRoomCreator::OnStart() {
    if (std::ssize(playerCounts) > kRoleplayCapacityIndex) currentPlayerCountIndex = kRoleplayCapacityIndex;
    if (std::ssize(maps) > kRoleplayMapIndex) currentMapCountIndex = kRoleplayMapIndex;
    RoomCreator::OnStart();
}
