#pragma once

#include "engine/scene/Component.h"

class Button;

/// The HUD's repair button: mends the player's own car, in a room on every device.
class RepairButtonUI : public Component {
public:
    void OnRepairButtonClicked();

private:
    void OnStart() override;

    Ref<Button> button;
};
