/*
 * Writes the manager's countdown ticks into one label and takes the label away shortly after GO!.
 * The ticks and the start event both lead to HandleMatchStarted, which therefore has to bear being
 * called twice for the same start.
 */
#include "game/modes/tires/match/UI_Countdown.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "game/modes/tires/match/GameNetworkManager.h"

void UI_Countdown::Handle(int s) {
    if (s > 0) return ShowText(std::to_string(s));
    HandleMatchStarted();
}

void UI_Countdown::HandleMatchStarted() {
    ShowText("GO!");
    // A hide that is already pending keeps its time, so the second call neither extends "GO!" nor
    // schedules another hide.
    if (hideGo.IsRunning()) return;
    hideGo = CallAfter(goSeconds, [this] { SetActive(label ? &label->GetObject() : nullptr, false); });
}

void UI_Countdown::ShowText(std::string text) {
    if (!label) return;
    // The label may still be hidden after an earlier "GO!".
    label->GetObject().SetActive(true);
    label->SetText(std::move(text));
}

void UI_Countdown::OnEnable() {
    manager = GameNetworkManager::Instance();
    if (!manager) return Log::Warning("[UI_Countdown] GameNetworkManager missing. Countdown UI not subscribed.");
    manager->OnPreCountdownTick.Add(*this, &UI_Countdown::Handle);
    manager->OnMatchStarted.Add(*this, &UI_Countdown::HandleMatchStarted);
    subscribed = true;
}

void UI_Countdown::OnDisable() {
    if (!std::exchange(subscribed, false) || !manager) return;
    manager->OnPreCountdownTick.Remove(*this);
    manager->OnMatchStarted.Remove(*this);
}
