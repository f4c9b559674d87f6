/*
 * Keeps the chosen online mode, marks it with an outline and the go button, and on Go hands over
 * to the LobbyManager on the same object with the panel that fits the mode.
 */
#include "game/online/lobby/MultiplayerModeManager.h"

#include "engine/platform/Device.h"
#include "game/common/popups/GenericPopup.h"
#include "game/online/LobbyManager.h"
#include "game/playerdata/DataHandler.h"

void MultiplayerModeManager::SelectMultiplayerMode(MultiplayerModes mode) {
    currentMultiplayerMode = mode;
    // RoomCreator reads the mode from this store to decide whether a role must be picked, so both
    // copies have to be set together.
    DataHandler::Instance()->currentMultiplayerMode = mode;
    EnableOutline(static_cast<int>(mode));
    SetActive(goButton, true);
}

void MultiplayerModeManager::Go() {
    const Ref<LobbyManager> lobbyManager = Get<LobbyManager>();
    const bool isFreeroam = currentMultiplayerMode == MultiplayerModes::Freeroam;
    lobbyManager->BTn_MatchType(LobbyManager::kMultiplayer);
    lobbyManager->BTN_JoinLobby(isFreeroam ? freeroamMultiplayerPanel : roleplayMultiplayerPanel);
}

void MultiplayerModeManager::DisableModesSelectionPanel() {
    SetActive(goButton, false);
    // No outline has the index -1, so all of them go off; the chosen mode itself is kept.
    EnableOutline(-1);
}

void MultiplayerModeManager::SelectIfOnline(MultiplayerModes mode) {
    if (platform::IsNetworkReachable()) return SelectMultiplayerMode(mode);
    Log::Warning("No Connected to Internet");
    if (auto* popup = GenericPopup::Instance()) popup->ShowPopup(AlertEnum::InternetConnection);
}

void MultiplayerModeManager::EnableOutline(int index) {
    for (int i = 0; i < std::ssize(greenOutlines); ++i) SetActive(greenOutlines[i], i == index);
}
