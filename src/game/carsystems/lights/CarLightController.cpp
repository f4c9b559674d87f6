/*
 * Keeps four light switches and brings a car's effects in line with them. Offline, a toggle writes
 * the effects directly; in a room it sends buffered calls, and the `Rpc` handlers set the effects
 * when those calls arrive. The hazard covers the two side signals: while it is on, their switches
 * are stored but not shown, and they are applied when it goes off.
 */
#include "game/carsystems/lights/CarLightController.h"

#include "game/carsystems/effects/Effects.h"
#include "game/common/PlayMode.h"
#include "net/rooms/Client.h"
#include "net/rooms/View.h"

void CarLightController::OnCreate() {
    FindEffects();
    view = GetInParent<rooms::View>();
    // Without a view no handler is registered and `OwnsView` stays false, so nothing is ever sent.
    if (!view) return;
    view->Handle(kHeadlightsCall, *this, &CarLightController::RpcSetHeadlights);
    view->Handle(kLeftCall, *this, &CarLightController::RpcSetLeft);
    view->Handle(kRightCall, *this, &CarLightController::RpcSetRight);
    view->Handle(kHazardCall, *this, &CarLightController::RpcSetHazard);
}

void CarLightController::OnStart() {
    // This second search finds effects that were not there yet in `OnCreate`; if they were found
    // then, it does nothing.
    FindEffects();
    ApplyStatesToEffects();
}

void CarLightController::FindEffects() {
    if (!effects) effects = GetInChildren<Effects>(Search::IncludeInactive);
}

bool CarLightController::IsMultiplayerMode() const {
    // A car without a view is judged by the global client instead.
    const rooms::Client& client = view ? view->GetClient() : rooms::Client::Get();
    return *PlayMode::isMultiplayer && client.IsConnected() && client.InRoom();
}

bool CarLightController::OwnsView() const {
    return view && view->IsMine();
}

void CarLightController::Send(const char* call, bool on) {
    // `view` is used without a test, so callers must check `OwnsView` first.
    view->Call(call, rooms::Target::AllBuffered, on);
}

void CarLightController::ApplyStatesToEffects() {
    if (!effects) return;
    effects->HeadlightsOn = headlightsOn;
    effects->SetHazard(hazardOn);
    // The side signals are left alone here, so that they do not disturb the running hazard.
    if (hazardOn) return;
    effects->SetSignalLeft(leftOn);
    effects->SetSignalRight(rightOn);
}

void CarLightController::ToggleHeadlights() {
    headlightsOn = !headlightsOn;
    if (IsMultiplayerMode()) {
        if (OwnsView()) Send(kHeadlightsCall, headlightsOn);
    } else if (effects) {
        effects->HeadlightsOn = headlightsOn;
    }
}

void CarLightController::ToggleLeftSignal() {
    // Switching on clears the other two: with right and hazard on, a press leaves only left.
    // Switching off clears left alone, so a hazard that was started over the left signal keeps
    // running.
    if (!leftOn) {
        rightOn = hazardOn = false;
        leftOn = true;
    } else {
        leftOn = false;
    }
    if (!IsMultiplayerMode()) return ApplyStatesToEffects();
    if (!OwnsView()) return;
    // The hazard goes first, so that a receiver ends with exactly this client's switches.
    Send(kHazardCall, hazardOn);
    // The hazard call has already cleared the receiver's `hazardOn`, without which the side
    // handlers would store their values and not show them. The released side goes before the
    // chosen one: a receiver with right on gets right off, then left on, and never shows both.
    Send(kRightCall, rightOn);
    Send(kLeftCall, leftOn);
}

void CarLightController::ToggleRightSignal() {
    if (!rightOn) {
        leftOn = hazardOn = false;
        rightOn = true;
    } else {
        rightOn = false;
    }
    // Offline, the three switches are applied together, hazard first.
    if (!IsMultiplayerMode()) return ApplyStatesToEffects();
    if (!OwnsView()) return;
    Send(kHazardCall, hazardOn);
    Send(kLeftCall, leftOn);
    Send(kRightCall, rightOn);
}

void CarLightController::ToggleHazard() {
    // `leftOn` and `rightOn` are deliberately not touched: they remember which signal to bring
    // back afterwards.
    hazardOn = !hazardOn;
    if (IsMultiplayerMode()) {
        if (OwnsView()) Send(kHazardCall, hazardOn);
        // In a room the effects wait for the call to arrive, and `RpcSetHazard` restores the side
        // signals there.
        return;
    }
    if (effects) effects->SetHazard(hazardOn);
    // The blinker that was on before the hazard comes back.
    if (!hazardOn) ApplyStatesToEffects();
}

// Only the car's owner may switch its lights; calls from anyone else are dropped. The view has already dropped calls
// whose argument is not a bool.
void CarLightController::RpcSetHeadlights(const rooms::Caller& caller, bool on) {
    if (!caller.ownsView) return;
    headlightsOn = on;
    if (effects) effects->SetHeadlights(on);
}

void CarLightController::RpcSetLeft(const rooms::Caller& caller, bool on) {
    if (!caller.ownsView) return;
    leftOn = on;
    // Under a running hazard the value is only stored; `RpcSetHazard` shows it once the hazard
    // ends.
    if (effects && !hazardOn) effects->SetSignalLeft(on);
}

void CarLightController::RpcSetRight(const rooms::Caller& caller, bool on) {
    if (!caller.ownsView) return;
    rightOn = on;
    if (effects && !hazardOn) effects->SetSignalRight(on);
}

void CarLightController::RpcSetHazard(const rooms::Caller& caller, bool on) {
    if (!caller.ownsView) return;
    hazardOn = on;
    if (!effects) return;
    effects->SetHazard(on);
    if (on) return;
    // Both sides are written, so changes that came in during the hazard take effect now.
    effects->SetSignalLeft(leftOn);
    effects->SetSignalRight(rightOn);
}
