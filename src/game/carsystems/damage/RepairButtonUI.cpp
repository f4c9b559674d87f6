/*
 * Ties the button's click to a repair of the drive session's car and of the match's car, both by
 * way of RealisticCarDamage::RepairAndBroadcast.
 */
#include "game/carsystems/damage/RepairButtonUI.h"

#include "engine/ui/widgets/Button.h"
#include "game/carsystems/damage/RealisticCarDamage.h"
#include "game/carsystems/respawn/CarMatch.h"
#include "game/common/DriveSession.h"

void RepairButtonUI::OnRepairButtonClicked() {
    const DriveSession* session = DriveSession::Current();
    const CarMatch* match = CarMatch::Current();
    // A missing session, match or car ends up as null, which the loop body passes over.
    for (const Object* car : {session ? session->GetSpawnedCar() : nullptr, match ? match->MatchCar() : nullptr}) {
        if (auto* damage = car ? car->Get<RealisticCarDamage>() : nullptr) damage->RepairAndBroadcast();
    }
}

void RepairButtonUI::OnStart() {
    button = Get<Button>();
    if (!button) return Log::Error("RepairButtonUI requires a Button component.");
    button->onClick.Add(*this, &RepairButtonUI::OnRepairButtonClicked);
}
