#include "game/carsystems/damage/RepairButtonUI.h"

#include "engine/ui/widgets/Button.h"
#include "game/carsystems/damage/RealisticCarDamage.h"
#include "game/common/DriveSession.h"
#include "game/modes/tires/match/GameNetworkManager.h"

void RepairButtonUI::OnRepairButtonClicked() {
    const DriveSession* session = DriveSession::Current();
    const GameNetworkManager* match = GameNetworkManager::Instance();
    for (const Object* car : {session ? session->GetSpawnedCar() : nullptr, match ? match->car.Get() : nullptr}) {
        if (auto* damage = car ? car->Get<RealisticCarDamage>() : nullptr) damage->RepairAndBroadcast();
    }
}

void RepairButtonUI::OnStart() {
    button = Get<Button>();
    if (!button) return Log::Error("RepairButtonUI requires a Button component.");
    button->onClick.Add(*this, &RepairButtonUI::OnRepairButtonClicked);
}
