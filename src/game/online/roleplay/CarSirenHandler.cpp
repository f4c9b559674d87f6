/*
 * Brings the siren's state to the car's animator and sound. On the driver's side it comes from the
 * toggle event and goes out through the stream; on the others' it comes in by the stream. Both
 * ways end in UpdateSirenOnCar.
 */
#include "game/online/roleplay/CarSirenHandler.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Animator.h"
#include "game/common/EventHandler.h"
#include "game/online/LobbyManager.h"

void CarSirenHandler::ToggleSiren(bool status) {
    if (*LobbyManager::isMultiplayer) {
        // The event reaches every enabled siren car in this game, so in a room those of other
        // players, and any without a view, must ignore it.
        if (!view || !view->IsMine()) return;
        Log::Warning("Siren Status is + {}", status);
    }
    sirenStatus = status;
    UpdateSirenOnCar();
}

// The others apply every value they receive, about once a second even while it stays the same: a wail that plays is
// not begun again.
void CarSirenHandler::UpdateSirenOnCar() {
    Log::Info("Siren Animator ");
    if (sirenAnimator) sirenAnimator->SetBool(kSirenFlag, sirenStatus);
    if (!sirenAudio) return;
    if (!sirenStatus) {
        sirenAudio->Stop();
    } else if (!sirenAudio->IsPlaying()) {
        sirenAudio->Play();
    }
}

void CarSirenHandler::WriteStream(rooms::Values& stream) {
    stream = {sirenStatus};
}

void CarSirenHandler::ReadStream(rooms::ValueReader& stream, rooms::Player&) {
    bool status = false;
    // A value that is not a bool leaves the siren as it was.
    if (!stream.Read(status)) return;
    sirenStatus = status;
    UpdateSirenOnCar();
}

void CarSirenHandler::OnCreate() {
    view = Get<rooms::View>();
}

void CarSirenHandler::OnEnable() {
    EventHandler::OnSirenToggle.Add(*this, &CarSirenHandler::ToggleSiren);
}

void CarSirenHandler::OnDisable() {
    EventHandler::OnSirenToggle.Remove(*this);
}
