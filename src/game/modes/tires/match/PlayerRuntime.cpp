/*
 * Switches the vehicle's input stage in step with the match manager's events. OnStart shuts the
 * stage and works out whether this car is driven locally, GO! applies that flag, and the end of
 * the match shuts the stage again. Between those events a check on each frame and fixed step
 * closes it whenever the match is not running.
 */
#include "game/modes/tires/match/PlayerRuntime.h"

#include "game/modes/tires/match/GameNetworkManager.h"
#include "game/vehicle/Vehicle.h"
#include "net/rooms/Client.h"
#include "net/rooms/View.h"

// The choice is also kept in _local, which HandleMatchStarted passes back in; StopInput leaves
// that flag alone.
void PlayerRuntime::EnableLocalInput(bool enabled) {
    if (!_vehicle) return;
    _vehicle->getStandardInput().setEnabled(enabled);
    _local = enabled;
}

void PlayerRuntime::StopInput() {
    if (!_vehicle) return;
    Durvane::StandardInput& input = _vehicle->getStandardInput();
    input.setEnabled(false);
    input.resetInputs();
}

void PlayerRuntime::OnStart() {
    _vehicle = Get<Durvane::Vehicle>();
    if (!_vehicle) {
        Log::Warning("[PlayerRuntime] Vehicle missing on {}. Local input disabled.", GetObject().name);
        return SetEnabled(false);
    }
    const auto* view = Get<rooms::View>();
    // Offline, or without a network view, the car counts as local; in a room, another player's car
    // stays shut at GO!.
    _local = !rooms::Client::Get().InRoom() || !view || view->IsMine();
    _vehicle->getStandardInput().setEnabled(false);

    _manager = GameNetworkManager::Instance();
    if (!_manager) {
        return Log::Warning("[PlayerRuntime] GameNetworkManager missing for {}. Waiting without match event hooks.",
                            GetObject().name);
    }
    _manager->OnMatchStarted.Add(*this, &PlayerRuntime::HandleMatchStarted);
    _manager->OnMatchEnded.Add(*this, &PlayerRuntime::HandleMatchEnded);
    _eventsSubscribed = true;
    // The match may have begun before this car came.
    if (_manager->IsRunning()) HandleMatchStarted();
}

void PlayerRuntime::OnDestroy() {
    if (!_eventsSubscribed || !_manager) return;
    _manager->OnMatchStarted.Remove(*this);
    _manager->OnMatchEnded.Remove(*this);
}

void PlayerRuntime::HoldOutsideMatch() {
    if (!_vehicle || !_manager || _manager->IsRunning()) return;
    // The check spares a reset on each step while the stage is already off.
    if (_vehicle->getStandardInput().mEnabled) StopInput();
}
