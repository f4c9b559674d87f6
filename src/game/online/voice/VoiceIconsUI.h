#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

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
    Ref<Object> noMicNote;   ///< shown for a while when a tap on the microphone found none
    float noMicSeconds = 4;  ///< s of real time

    void Refresh();

private:
    void OnEnable() override;
    void OnDisable() override;

    void ToggleMic();
    void ToggleSpeaker();
    void TellOfMissingMicrophone();
    Routine HideNoteLater();

    bool micAsked = false;  ///< a tap asked to open the microphone, which the manager has not answered yet
    Job hideNote;
};
