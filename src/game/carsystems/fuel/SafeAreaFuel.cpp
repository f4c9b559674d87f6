#include "game/carsystems/fuel/SafeAreaFuel.h"

#include "engine/physics/Collider.h"
#include "game/carsystems/fuel/FuelSystem.h"

namespace {

FuelSystem* TankOf(Collider& other) {
    return other.GetObject().GetInParent<FuelSystem>();
}

}  // namespace

void SafeAreaFuel::ShowGasFillInstructionPopup() {
    instruction.Stop();
    instruction = Start(ShowInstruction());
}

void SafeAreaFuel::OnTriggerEnter(Collider& other) {
    FuelSystem* tank = TankOf(other);
    if (!tank) return;
    tank->RefuelFull();
    if (tank->IsControlled()) ShowGasFillInstructionPopup();
}

void SafeAreaFuel::OnTriggerStay(Collider& other) {
    if (FuelSystem* tank = TankOf(other)) tank->RefuelFull();
}

Routine SafeAreaFuel::ShowInstruction() {
    if (!gasFillInstruction) co_return;
    gasFillInstruction->SetActive(true);
    co_await Seconds(instructionSeconds);
    if (gasFillInstruction) gasFillInstruction->SetActive(false);
}
