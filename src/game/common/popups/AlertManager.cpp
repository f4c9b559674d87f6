/*
 * Shows messages in two popups, whose one manager outlives the scenes; a message that comes before
 * the alert popup exists waits in `pending` until OnStart.
 */
#include "game/common/popups/AlertManager.h"

#include "engine/scene/Scene.h"
#include "game/common/language/LocaleFontSwitcher.h"

void AlertManager::Alert(Caption message) {
    SetActive(popup, true);
    LocaleFontSwitcher::ApplyLocalizedText(text, std::move(message));
}

void AlertManager::AlertWaitPopup(Caption message) {
    SetActive(waitingPopup, true);
    LocaleFontSwitcher::ApplyLocalizedText(waitPopuptext, std::move(message));
}

void AlertManager::HideWaitPopup() {
    SetActive(waitingPopup, false);
}

void AlertManager::AlertWhenReady(Caption message) {
    if (instance && instance->popup) return instance->Alert(std::move(message));
    pending->push_back(std::move(message));
}

void AlertManager::OnStart() {
    // The queue is emptied before its messages are shown.
    for (Caption& message : std::exchange(*pending, {})) Alert(std::move(message));
}

void AlertManager::OnCreate() {
    // A later scene's own copy destroys its object, so `instance` stays the first.
    if (instance) return GetObject().Destroy();
    instance = this;
    GetObject().KeepAcrossScenes();
}
