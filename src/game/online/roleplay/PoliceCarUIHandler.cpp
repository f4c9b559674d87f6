/*
 * Turns the police buttons and their keys into a siren event and into voice commands from the
 * player's own car. OnEnable decides whether the buttons show, and OnUpdate reads the keys only
 * while they do, so one decision governs both. The siren's state is kept here and leaves through
 * OnSirenToggle, while the sounds are handed to the car's PlayerArrestManager.
 */
#include "game/online/roleplay/PoliceCarUIHandler.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Picture.h"
#include "game/common/EventHandler.h"
#include "game/online/LobbyManager.h"
#include "game/online/MultiplayerModes.h"
#include "game/online/PlayerRole.h"
#include "game/online/roleplay/PlayerArrestManager.h"
#include "game/playerdata/DataHandler.h"

void PoliceCarUIHandler::ToggleSiren() {
    _siren = !_siren;
    EventHandler::OnSirenToggle.Raise(_siren);
    Log::Warning("Toggling Siren {}", _siren ? "True" : "False");
    if (sirenButtonImage) sirenButtonImage->sprite = _siren ? sirenButtonOn : sirenButtonOff;
}

void PoliceCarUIHandler::PlayStopSound() {
    if (PlayerArrestManager* car = LocalPlayer()) car->PlayVoiceCommand(PlayerArrestManager::kStopOrder);
}

void PoliceCarUIHandler::PlayWarningSound() {
    if (PlayerArrestManager* car = LocalPlayer()) car->PlayVoiceCommand(PlayerArrestManager::kWarning);
}

void PoliceCarUIHandler::OnEnable() {
    const auto store = DataHandler::Instance();
    const int car = store ? store->inGameData->CurrentCar : -1;
    const bool policeCar = std::ranges::count(policeIndices, car) > 0;
    // A role is kept from the last roleplay room; in a free-roam room's own car the button would do nothing.
    const bool roleplay = store && store->currentMultiplayerMode == MultiplayerModes::Roleplay;
    const bool police = *LobbyManager::isMultiplayer && roleplay && store->playerRole == PlayerRole::Police;
    // Either reason is enough: a listed car shows the buttons in every mode, the police role in a
    // roleplay room with whatever car.
    SetActive(sirenbuttonObject, policeCar || police);
    // `_siren` keeps its value while the component is disabled, so the picture is set from it
    // again.
    if (sirenButtonImage) sirenButtonImage->sprite = _siren ? sirenButtonOn : sirenButtonOff;
}

void PoliceCarUIHandler::OnUpdate() {
    if (!sirenbuttonObject || !sirenbuttonObject->IsActive()) return;
    if (input::WasPressed(sirenKey)) ToggleSiren();
    if (input::WasPressed(stopOrderKey)) PlayStopSound();
    if (input::WasPressed(warningKey)) PlayWarningSound();
}

PlayerArrestManager* PoliceCarUIHandler::LocalPlayer() {
    return PlayerArrestManager::LocalPlayersCar();
}
