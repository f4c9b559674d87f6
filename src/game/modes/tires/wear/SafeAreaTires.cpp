/*
 * When an object whose parents include a TireService enters the trigger, its rear tires are
 * replaced and a timed popup is shown.
 */
#include "game/modes/tires/wear/SafeAreaTires.h"

#include "engine/physics/Collider.h"
#include "game/modes/tires/wear/TireService.h"

void SafeAreaTires::ShowTiresFixedInstructionPopup() {
    // The earlier timer must end first; otherwise an entry at 0 s would hide at 4 s the popup
    // renewed at 3 s.
    instruction.Stop();
    instruction = Start(ShowInstruction());
}

void SafeAreaTires::OnTriggerEnter(Collider& other) {
    TireService* tires = other.GetObject().GetInParent<TireService>();
    if (!tires) return;
    tires->ReplaceRearTiresInstant();
    ShowTiresFixedInstructionPopup();
}

Routine SafeAreaTires::ShowInstruction() {
    if (!tiresFixedInstruction) co_return;
    tiresFixedInstruction->SetActive(true);
    co_await Seconds(instructionSeconds);
    if (tiresFixedInstruction) tiresFixedInstruction->SetActive(false);
}
