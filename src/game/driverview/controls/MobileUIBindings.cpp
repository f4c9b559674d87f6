/*
 * Shows or hides the panel of controls in answer to replay, toggle and car events. The
 * subscriptions last from enable to disable, which is why hiding the panel must not disable this
 * component too.
 */
#include "game/driverview/controls/MobileUIBindings.h"

#include "engine/scene/Scene.h"
#include "game/common/EventHandler.h"

void MobileUIBindings::ToggleControls(bool state) {
    SetActive(uiParent, state);
}

void MobileUIBindings::OnEnable() {
    EventHandler::OnReplayStart.Add(*this, [this] { SetReplaying(true); });
    EventHandler::OnReplayExit.Add(*this, [this] { SetReplaying(false); });
    EventHandler::OnControlsToggle.Add(*this, &MobileUIBindings::ToggleControls);
    // This one comes every frame, also during a replay.
    EventHandler::OnCarToggleControls.Add(*this, [this](bool inCar) {
        // Without this test the event would bring the controls back in the middle of a replay.
        if (!replaying) ToggleControls(inCar);
    });
}

void MobileUIBindings::OnDisable() {
    EventHandler::OnReplayStart.Remove(*this);
    EventHandler::OnReplayExit.Remove(*this);
    EventHandler::OnControlsToggle.Remove(*this);
    EventHandler::OnCarToggleControls.Remove(*this);
}

void MobileUIBindings::SetReplaying(bool on) {
    replaying = on;
    ToggleControls(!on);
}
