#pragma once

#include "engine/scene/Scene.h"

class MultiplayerModeManager;

/// Switches between the panels on which a mode and a map are chosen. A missing panel is skipped.
class ModeManager : public Component {
public:
    Ref<Object> modeSelectionPanel;
    Ref<Object> FreeRoamModePanel;  ///< the choice of map, for every offline mode
    Ref<Object> ChallengeModePanel;
    Ref<Object> NajamModePanel;

    /// The highlight of each map, by map index.
    std::vector<Ref<Object>> greenOutlines;

    Ref<Object> multiplayerModeSelectionPanel;
    Ref<Object> freeroamMultiplayerModePanel;
    Ref<Object> roleplayMultiplayerModePanel;
    Ref<Object> freeroamCreateRoomPanel;
    Ref<Object> roleplayCreateRoomPanel;
    Ref<Object> freeroamJoinRoomPanel;
    Ref<Object> roleplayJoinRoomPanel;
    Ref<MultiplayerModeManager> multiplayerManager;

    /// Stores the map's scene name in the data store. Throws `std::invalid_argument` for an index that is no map.
    void SelectScene(int mapIndex);

    void ShowFreeRoam() { Swap(modeSelectionPanel, FreeRoamModePanel); }
    void HideFreeRoam() { Swap(FreeRoamModePanel, modeSelectionPanel); }
    void ShowNajam() { Swap(modeSelectionPanel, NajamModePanel); }
    void ShowChallengePanel() { Swap(modeSelectionPanel, ChallengeModePanel); }
    void HideChallengePanel() { Swap(ChallengeModePanel, modeSelectionPanel); }
    void ShpwTireModeScenePanel() { Swap(ChallengeModePanel, FreeRoamModePanel); }

    void ShowMultiplayerModes() { Swap(modeSelectionPanel, multiplayerModeSelectionPanel); }
    void HideMultiplayerModes() { Swap(multiplayerModeSelectionPanel, modeSelectionPanel); }

    /// The panel of the online mode that the data store holds.
    void ShowMultiplayer();
    void HideMultiplayer();

    /// Also leaves the room.
    void HideSelectRolePanel();

    void ShowFreeroamCreateRoomPanel() { SetActive(freeroamCreateRoomPanel, true); }
    void HideFreeroamCreateRoomPanel() { SetActive(freeroamCreateRoomPanel, false); }
    void ShowRoleplayCreateRoomPanel() { SetActive(roleplayCreateRoomPanel, true); }
    void HideRoleplayCreateRoomPanel() { SetActive(roleplayCreateRoomPanel, false); }
    void ShowFreeroamJoinRoomPanel() { SetActive(freeroamJoinRoomPanel, true); }
    void HideFreeroamJoinRoomPanel() { SetActive(freeroamJoinRoomPanel, false); }
    void ShowRoleplayJoinRoomPanel() { SetActive(roleplayJoinRoomPanel, true); }
    void HideRoleplayJoinRoomPanel() { SetActive(roleplayJoinRoomPanel, false); }

private:
    static void Swap(Object* hidden, Object* shown);

    void LeaveMultiplayerPanels();
};
