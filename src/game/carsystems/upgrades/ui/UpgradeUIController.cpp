/*
 * Connects the upgrade screen's buttons to switching between its three panels. OnStart opens no
 * panel, so the scene's own active states decide what shows first.
 */
#include "game/carsystems/upgrades/ui/UpgradeUIController.h"

#include "engine/ui/widgets/Button.h"
#include "game/carsystems/upgrades/EngineUpgradeManager.h"

void UpgradeUIController::OnStart() {
    if (inventoryButton) inventoryButton->onClick.Add(*this, [this] { OpenInventory(); });
    if (marketButton) marketButton->onClick.Add(*this, [this] { OpenMarket(); });
    for (const Ref<Button>& back : {backFromInventoryBtn, backFromMarketBtn}) {
        if (back) back->onClick.Add(*this, [this] { GoBackToUpgrade(); });
    }
}

void UpgradeUIController::Back() {
    Upgrades::ApplyUpgrade();
}

// Panels already in the right state are left alone. A null `panel` hides all three.
void UpgradeUIController::ShowOnly(Object* panel) {
    for (Object* each : {carEngineMainPanel.Get(), carEngineMarketPanel.Get(), carEngineInventoryPanel.Get()}) {
        if (each && each->IsActiveSelf() != (each == panel)) each->SetActive(each == panel);
    }
}
