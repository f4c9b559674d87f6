#pragma once

#include "engine/scene/Component.h"
#include "net/rooms/Room.h"

class Button;

/// The voice button of one row of the drive's player list: the own microphone on the own row, and elsewhere that
/// player's speaker, each muted, open or with waves while they talk.
class PlayerVoiceRowUI : public Component {
public:
    Ref<Button> toggleBtn;
    Ref<Object> myMuted;
    Ref<Object> myUnmuted;
    Ref<Object> myWaves;
    Ref<Object> otherMuted;
    Ref<Object> otherUnmuted;
    Ref<Object> otherWaves;

    void Bind(const rooms::Player* player);
    void Toggle();
    void Refresh();

private:
    void OnEnable() override;
    void OnDisable() override;

    rooms::Actor actor = 0;
    bool isLocal = false;
    bool bound = false;
};
