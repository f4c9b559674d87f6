#include "game/carsystems/damage/RepairButtonUI.h"

#include "engine/ui/widgets/Button.h"
#include "game/carsystems/damage/RealisticCarDamage.h"
#include "game/shell/session/GameManager.h"

void RepairButtonUI::OnRepairButtonClicked() {
    const GameManager* session = GameManager::Instance();
    if (!session || !session->car) return;
    if (auto* damage = session->car->Get<RealisticCarDamage>()) damage->RepairAndBroadcast();
}

void RepairButtonUI::OnStart() {
    button = Get<Button>();
    if (!button) return Log::Error("RepairButtonUI requires a Button component.");
    button->onClick.Add(*this, &RepairButtonUI::OnRepairButtonClicked);
}
