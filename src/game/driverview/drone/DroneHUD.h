#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"
#include "game/driverview/drone/DroneInputState.h"

class Button;
class DroneController;
class DroneZoomController;
class Label;
class VirtualJoystick;

/// Turns the drone's touch controls and keys into its input. While the controls are hidden the drone hovers.
class DroneHUD : public Component {
public:
    static constexpr const char* SpeedPrefKey = "drone.speedIndex";

    Ref<VirtualJoystick> moveJoystick;
    Ref<VirtualJoystick> lookJoystick;
    Ref<Button> btnUp;
    Ref<Button> btnDown;
    Ref<Button> btnExit;
    Ref<Button> btnSpeed;
    Ref<Button> btnShowHide;  ///< outside `uiRoot`
    Ref<Button> btnZoomIn;
    Ref<Button> btnZoomOut;
    Ref<Object> uiRoot;
    Sprite ShowSprite;
    Sprite HideSprite;
    Ref<Label> speedLabel;
    Ref<DroneZoomController> zoomController;

    void Initialize(std::shared_ptr<DroneInputState> inputState, DroneController& droneController);
    /// Goes on to the next speed step, which this device remembers.
    void OnSpeedToggle();
    void OnToggleUI();

private:
    void OnUpdate() override;
    void WireZoom();
    void ApplySpeedStep();

    std::shared_ptr<DroneInputState> input;
    Ref<DroneController> controller;
    bool _upHeld = false;
    bool _downHeld = false;
    bool _uiVisible = true;
    int _speedIndex = 0;
};
