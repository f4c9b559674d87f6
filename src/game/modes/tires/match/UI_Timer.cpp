/*
 * Formats the manager's match time as minutes and seconds, touching the label only when the whole
 * second changes.
 */
#include "game/modes/tires/match/UI_Timer.h"

#include "engine/ui/Label.h"
#include "game/modes/tires/match/GameNetworkManager.h"

void UI_Timer::UpdateTime(float t) {
    // Rounding up shows 299.2 s as "5:00" and 0.3 s as "0:01", so "0:00" appears only once the
    // time is used up.
    const int s = math::CeilToInt(t);
    if (s == lastShownSecond) return;
    lastShownSecond = s;
    if (label) label->SetText(fmt::format("{}:{:02}", s / 60, s % 60));
}

void UI_Timer::OnEnable() {
    manager = GameNetworkManager::Instance();
    if (!manager) return Log::Warning("[UI_Timer] GameNetworkManager missing. Timer UI not subscribed.");
    manager->OnMatchTime.Add(*this, &UI_Timer::UpdateTime);
    subscribed = true;
}

void UI_Timer::OnDisable() {
    if (std::exchange(subscribed, false) && manager) manager->OnMatchTime.Remove(*this);
}
