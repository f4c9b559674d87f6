/*
 * Switches the garage's panels by hiding one and showing another, and writes the chosen map to the
 * data store, where quick join looks it up when it has to create a room. The current online mode
 * is read from that store too, so it must be set before the multiplayer panel is opened. Closing
 * hides the panels of both modes, whichever was open.
 */
#include "game/online/ModeManager.h"

#include "game/common/maps/MapNames.h"
#include "game/online/MultiplayerModes.h"
#include "game/online/lobby/MultiplayerModeManager.h"
#include "game/playerdata/DataHandler.h"
#include "net/rooms/Client.h"

void ModeManager::SelectScene(int mapIndex) {
    if (mapIndex < 0 || mapIndex >= std::ssize(MapNames::kScenes)) {
        throw std::invalid_argument(fmt::format("There is no map {}.", mapIndex));
    }
    if (const auto store = DataHandler::Instance()) store->sceneName = MapNames::kScenes[mapIndex];
    // Runs over the outlines, not the maps, so a map without an outline can still be chosen. Index
    // 2 lights the third outline and darkens the others.
    for (int index = 0; index < std::ssize(greenOutlines); ++index) SetActive(greenOutlines[index], index == mapIndex);
}

void ModeManager::ShowMultiplayer() {
    const auto store = DataHandler::Instance();
    // With no data store, the free-roam panel is the fallback.
    const bool freeroam = !store || store->currentMultiplayerMode == MultiplayerModes::Freeroam;
    Swap(modeSelectionPanel, freeroam ? freeroamMultiplayerModePanel : roleplayMultiplayerModePanel);
}

void ModeManager::HideMultiplayer() {
    LeaveMultiplayerPanels();
    if (multiplayerManager) multiplayerManager->DisableModesSelectionPanel();
}

void ModeManager::HideSelectRolePanel() {
    if (rooms::Client::Get().InRoom()) rooms::Client::Get().LeaveRoom(true);
    LeaveMultiplayerPanels();
}

void ModeManager::Swap(Object* hidden, Object* shown) {
    SetActive(hidden, false);
    SetActive(shown, true);
}

void ModeManager::LeaveMultiplayerPanels() {
    SetActive(freeroamMultiplayerModePanel, false);
    SetActive(roleplayMultiplayerModePanel, false);
    HideMultiplayerModes();
}
