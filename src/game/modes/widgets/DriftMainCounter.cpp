/*
 * Mirrors the point manager's total in a label while enabled.
 */
#include "game/modes/widgets/DriftMainCounter.h"

#include "engine/ui/Label.h"
#include "game/modes/points/SkarvelPointManager.h"

void DriftMainCounter::OnEnable() {
    // Fetched on each enable and kept, so OnDisable unsubscribes from the same manager it
    // subscribed to.
    manager = SkarvelPointManager::Instance();
    if (!manager) return Log::Info("Noo colldown Drift");
    manager->OnTotalPointsChanged.Add(*this, &DriftMainCounter::OnTotalPointChnage);
}

void DriftMainCounter::OnDisable() {
    if (manager) manager->OnTotalPointsChanged.Remove(*this);
    manager = nullptr;
}

void DriftMainCounter::OnTotalPointChnage(int points) {
    if (mainCounterText) mainCounterText->SetText(std::to_string(points));
}
