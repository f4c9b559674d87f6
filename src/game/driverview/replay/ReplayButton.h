#pragma once

#include "engine/scene/Component.h"

class Button;

/// Starts the instant replay. Its button comes to life when there is one to watch.
class ReplayButton : public Component {
public:
    Ref<Button> replayButton;

    void ActivateReplayButton();
    void OnClick();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};
