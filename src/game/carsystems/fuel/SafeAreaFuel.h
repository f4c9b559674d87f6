#pragma once

#include "engine/scene/Component.h"

/// The pumps of a fuel station: a car that drives in is filled up, and kept full while it stays.
class SafeAreaFuel : public Component {
public:
    Ref<Object> gasFillInstruction;  ///< shown for a while when the player's car comes in
    float instructionSeconds = 4.f;

    void ShowGasFillInstructionPopup();

private:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    Routine ShowInstruction();

    Job instruction;
};
