#include "game/modes/tires/match/PlayerRuntime.h"

#include "game/modes/tires/match/GameNetworkManager.h"
#include "game/vehicle/Vehicle.h"
#include "net/rooms/Client.h"
#include "net/rooms/View.h"

namespace {

/// The name under which the match keeps the stage shut before GO! and after the end.
constexpr std::string_view kMatchHold = "TireMatch";

}  // namespace

void PlayerRuntime::EnableLocalInput(bool enabled) {
    if (!_vehicle) return;
    Durvane::StandardInput& input = _vehicle->getStandardInput();
    input.setEnabled(enabled);
    if (enabled) input.release(kMatchHold);
    _local = enabled;
}

void PlayerRuntime::StopInput() {
    if (!_vehicle) return;
    Durvane::StandardInput& input = _vehicle->getStandardInput();
    input.setEnabled(false);
    input.hold(kMatchHold);
    input.resetInputs();
}

void PlayerRuntime::OnStart() {
    _vehicle = Get<Durvane::Vehicle>();
    if (!_vehicle) {
        Log::Warning("[PlayerRuntime] Vehicle missing on {}. Local input disabled.", GetObject().name);
        return SetEnabled(false);
    }
    const auto* view = Get<rooms::View>();
    _local = !rooms::Client::Get().InRoom() || !view || view->IsMine();
    StopInput();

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
