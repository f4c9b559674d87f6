#pragma once

#include "engine/scene/Component.h"

class Button;

/// Keeps its object's button disabled until the terms and the privacy policy are accepted.
class GameplayBlocker : public Component {
private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateButton();

    Ref<Button> button;
    bool originalInteractableState = true;
};
