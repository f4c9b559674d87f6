#pragma once

#include "engine/scene/Component.h"

class Button;

/// Names the five buttons of the touch controls, and hides them while the player is not driving.
class MobileUIBindings : public Component {
public:
    Ref<Button> leftButton;
    Ref<Button> rightButton;
    Ref<Button> gasButton;
    Ref<Button> brakeButton;
    Ref<Button> handbrakeButton;
    Ref<Object> uiParent;  ///< the panel that holds them, which must not carry this component

    void ToggleControls(bool state);
    void DisableUI() { ToggleControls(false); }
    void EnableUI() { ToggleControls(true); }

private:
    void OnEnable() override;
    void OnDisable() override;
    void SetReplaying(bool on);

    bool replaying = false;
};
