/*
 * Raises the replay's start event on a click and makes the button clickable once a replay is
 * announced as available.
 */
#include "game/driverview/replay/ReplayButton.h"

#include "engine/ui/widgets/Button.h"
#include "game/common/EventHandler.h"
#include "game/driverview/replay/ReplayManager.h"

void ReplayButton::ActivateReplayButton() {
    replayButton->interactable = true;
}

void ReplayButton::OnClick() {
    EventHandler::OnReplayStart.Raise();
}

void ReplayButton::OnCreate() {
    replayButton->onClick.Add(*this, &ReplayButton::OnClick);
}

// Listens just while enabled, so an announcement missed in between is made up for by asking the
// manager, if there is one.
void ReplayButton::OnEnable() {
    EventHandler::OnReplayActive.Add(*this, &ReplayButton::ActivateReplayButton);
    // The event may have come while the HUD was hidden.
    if (const auto* manager = ReplayManager::Instance(); manager && manager->IsAvailable()) ActivateReplayButton();
}

void ReplayButton::OnDisable() {
    EventHandler::OnReplayActive.Remove(*this);
}
