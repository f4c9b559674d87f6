#pragma once

#include "engine/scene/Component.h"

/// A tyre bay: a challenge car that drives in gets two new rear tires.
class SafeAreaTires : public Component {
public:
    Ref<Object> tiresFixedInstruction;  ///< shown for a while after the change
    float instructionSeconds = 4.f;

    void ShowTiresFixedInstructionPopup();

private:
    void OnTriggerEnter(Collider& other) override;
    Routine ShowInstruction();

    Job instruction;
};
