#pragma once

#include "engine/scene/Component.h"
#include "game/online/MultiplayerModes.h"

/// The picker for the online modes. It sits beside the `LobbyManager`.
class MultiplayerModeManager : public Component {
public:
    std::vector<Ref<Object>> greenOutlines;  ///< by mode
    Ref<Object> goButton;

    /// Shown when that mode's lobby cannot be reached.
    Ref<Object> freeroamMultiplayerPanel;
    Ref<Object> roleplayMultiplayerPanel;

    /// Without a network these tell the player so instead.
    void SelectFreeRoamMode() { SelectIfOnline(MultiplayerModes::Freeroam); }
    void SelectRoleplayMode() { SelectIfOnline(MultiplayerModes::Roleplay); }

    void SelectMultiplayerMode(MultiplayerModes mode);
    void Go();
    void DisableModesSelectionPanel();

private:
    void SelectIfOnline(MultiplayerModes mode);
    void EnableOutline(int index);

    MultiplayerModes currentMultiplayerMode = MultiplayerModes::Freeroam;
};
