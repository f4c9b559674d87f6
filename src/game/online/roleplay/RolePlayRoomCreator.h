#pragma once

#include "game/online/lobby/RoomCreator.h"

/// The room creator of the roleplay lobby: it creates no room before the player has picked a role, and always plays
/// the roleplay map.
class RolePlayRoomCreator : public RoomCreator {
public:
    static constexpr int kRoleplayMapIndex = 3;
    static constexpr int kRoleplayCapacityIndex = 2;

    Ref<Object> roleAlertIcon;
    bool roleSelected = false;

    void RoleSelected();
    void OnClickCreateRoom() override;

protected:
    void OnStart() override;
};
