#pragma once

#include "engine/ui/widgets/Button.h"
#include "game/driverview/drone/DroneEvents.h"

/// Makes a button of the driving HUD ask for the drone.
class DroneEntryButton : public Component {
public:
    Ref<Button> droneButton;

private:
    void OnCreate() override { droneButton->onClick.Add(*this, &DroneEvents::RaiseEnterDrone); }
};
