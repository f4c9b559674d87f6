/*
 * Fills the tank of a car whose collider enters or stays in the trigger. An entry by a controlled
 * car also restarts the `instruction` job and reports mission progress; that job shows the
 * instruction object, waits, hides it and then makes a report of its own.
 */
#include "game/carsystems/fuel/SafeAreaFuel.h"

#include "engine/physics/Collider.h"
#include "game/carsystems/fuel/FuelSystem.h"
#include "game/economy/missions/MissionsHandler.h"

namespace {

void Report(MissionType type) {
    if (const auto missions = MissionsHandler::TryGetExisting()) missions->UpdateProgress(type, 1);
}

FuelSystem* TankOf(Collider& other) {
    return other.GetObject().GetInParent<FuelSystem>();
}

}  // namespace

void SafeAreaFuel::ShowGasFillInstructionPopup() {
    // Stopping the earlier run keeps its timer from hiding the object in the middle of the new
    // showing. It also drops that run's report: entries at 0 s and 3 s with a 4 s wait give one
    // refueling report, at 7 s.
    instruction.Stop();
    instruction = Start(ShowInstruction());
}

void SafeAreaFuel::OnTriggerEnter(Collider& other) {
    FuelSystem* tank = TankOf(other);
    if (!tank) return;
    tank->RefuelFull();
    if (!tank->IsControlled()) return;
    ShowGasFillInstructionPopup();
    Report(MissionType::Tricks);
}

void SafeAreaFuel::OnTriggerStay(Collider& other) {
    if (FuelSystem* tank = TankOf(other)) tank->RefuelFull();
}

Routine SafeAreaFuel::ShowInstruction() {
    if (!gasFillInstruction) co_return;
    gasFillInstruction->SetActive(true);
    co_await Seconds(instructionSeconds);
    // The object is tested again because it may have gone during the wait.
    if (gasFillInstruction) gasFillInstruction->SetActive(false);
    Report(MissionType::Refueling);
}
