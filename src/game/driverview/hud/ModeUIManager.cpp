/*
 * Chooses which HUD roots are active from the play mode flags, and layers the player's drift
 * points setting on top. The mode is applied at creation; while enabled, the component also
 * follows the setting, replays and control toggles through events. The enter and exit buttons
 * raise game events and switch the objects that belong to driving, and the E key goes through
 * those same buttons.
 */
#include "game/driverview/hud/ModeUIManager.h"

#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scene.h"
#include "engine/ui/widgets/Button.h"
#include "game/common/EventHandler.h"
#include "game/common/PlayMode.h"
#include "game/common/settings/SettingsEvents.h"

namespace {

void SetEach(const std::vector<Ref<Object>>& objects, bool on) {
    for (Object* object : objects) SetActive(object, on);
}

}  // namespace

void ModeUIManager::ApplyModeRootVisibility() {
    // Everything is hidden first, so each branch only has to name what it shows, and a repeated
    // call leaves nothing of the previous mode.
    SetAll(false);
    // The first matching flag wins, so solo or traffic takes precedence over multiplayer, and that
    // over the challenge. With no flag and no default, the roots stay hidden.
    if (*PlayMode::isSolo || *PlayMode::isTraffic) {
        SetEach({freeRoamRoot, DriftObjects}, true);
        Log::Info("[ModeUIManager] FreeRoam mode UI enabled (Solo/Traffic).");
    } else if (*PlayMode::isMultiplayer) {
        SetEach({multiplayerRoot, DriftObjects}, true);
        Log::Info("[ModeUIManager] Multiplayer mode UI enabled.");
    } else if (*PlayMode::isTireChallenge) {
        SetActive(tireChallengeRoot, true);
        Log::Info("[ModeUIManager] Tire Challenge mode UI enabled.");
    } else if (defaultToFreeRoam && freeRoamRoot) {
        SetEach({freeRoamRoot, DriftObjects}, true);
        Log::Warning("[ModeUIManager] No mode flag set, defaulting to FreeRoamRoot.");
    }
    ApplyDriftPointsSetting();
}

void ModeUIManager::ApplyDriftPointsVisibility(bool enabled) {
    SetEach(DriftPointsObjects, enabled);
}

void ModeUIManager::ToggleControls(bool status) {
    SetActive(uiObject, status);
}

void ModeUIManager::EnterCarPressed() {
    EventHandler::OnEnterCarPressed.Raise();
    SetEach(UIForOffOnBaseOnCharacter, true);
}

void ModeUIManager::ExitCarPressed() {
    EventHandler::OnExitCarPressed.Raise();
    SetEach(UIForOffOnBaseOnCharacter, false);
}

void ModeUIManager::SetAll(bool value) {
    SetEach({freeRoamRoot, multiplayerRoot, tireChallengeRoot, DriftObjects}, value);
}

void ModeUIManager::OnCreate() {
    ApplyModeRootVisibility();
    if (EnterButton) EnterButton->onClick.Add(*this, &ModeUIManager::EnterCarPressed);
    if (ExitButton) ExitButton->onClick.Add(*this, &ModeUIManager::ExitCarPressed);
}

void ModeUIManager::OnEnable() {
    SettingsEvents::DriftPointsChanged.Add(*this, &ModeUIManager::ApplyDriftPointsVisibility);
    EventHandler::OnReplayStart.Add(*this, &ModeUIManager::DisableUIObject);
    EventHandler::OnReplayExit.Add(*this, &ModeUIManager::EnableUIObject);
    EventHandler::OnControlsToggle.Add(*this, &ModeUIManager::ToggleControls);
    // Changes to the setting are not heard while disabled, so it is read again here.
    ApplyDriftPointsSetting();
}

void ModeUIManager::OnDisable() {
    SettingsEvents::DriftPointsChanged.Remove(*this);
    EventHandler::OnReplayStart.Remove(*this);
    EventHandler::OnReplayExit.Remove(*this);
    EventHandler::OnControlsToggle.Remove(*this);
}

void ModeUIManager::OnUpdate() {
    if (!input::WasPressed(Key::E)) return;
    for (Button* door : {ExitButton.Get(), EnterButton.Get()}) {
        // Returns after one click, because leaving the car may bring up the enter button, and the
        // same key press would then put the player straight back in.
        if (door && door->GetObject().IsActive() && door->IsInteractable()) return door->Click();
    }
}

void ModeUIManager::ApplyDriftPointsSetting() {
    // A player who has never chosen gets the default of 1, so the points show; a stored value
    // other than 1 hides them.
    ApplyDriftPointsVisibility(Preferences::GetInt(DriftPointsPrefKey, 1) == 1);
}
