#pragma once

#include "engine/scene/Component.h"

/// On another player's car: gives the voice manager that player's speaker, so that their mutes reach it.
class PlayerVoiceSetup : public Component {
public:
    static constexpr double kPatience = 5;  ///< s of real time, for the manager and again for the speaker

private:
    void OnStart() override;
    Routine RegisterSpeaker();
};
