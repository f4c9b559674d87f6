#pragma once

#include "engine/scene/Component.h"

class Button;

/// The HUD's two voice buttons: the own microphone, and everybody else's voices. Both show only where voice is.
class VoiceIconsUI : public Component {
public:
    Ref<Object> micControls;
    Ref<Object> speakerControls;
    Ref<Button> micButton;
    Ref<Button> speakerButton;
    Ref<Object> micMuted;
    Ref<Object> micUnmuted;
    Ref<Object> micWaves;
    Ref<Object> spkMuted;
    Ref<Object> spkUnmuted;
    Ref<Object> spkWaves;

    void Refresh();

private:
    void OnEnable() override;
    void OnDisable() override;

    void ToggleMic();
    void ToggleSpeaker();
};
