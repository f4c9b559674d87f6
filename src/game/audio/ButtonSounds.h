#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

class Button;

/// Gives the button of its own object a click sound.
class UIButtonSfx : public Component {
public:
    AudioClipPtr clickClip;
    float pitch = 1.f;  ///< 0 to 2

    void PlayClickSfx();

private:
    void OnCreate() override;
};

/// Gives a click sound to every button that is below its object when it is created. When it is destroyed, those
/// buttons lose all the listeners that were added at run time.
class UIButtonSfxGroup : public Component {
public:
    AudioClipPtr clickClip;
    float pitch = 1.f;  ///< 0 to 2

    void PlayClick();

private:
    void OnCreate() override;
    void OnDestroy() override;

    std::vector<Ref<Button>> buttons;
};

/// Gives the standard click to the buttons that are active, anywhere, shortly after it is enabled.
class ClickSoundPlayer : public Component {
public:
    void CheckForButtons();
    void PlayClickSound();

private:
    void OnEnable() override;
    void OnDisable() override;

    std::vector<Ref<Button>> allSceneButtons;
};
