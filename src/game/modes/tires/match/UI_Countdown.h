#pragma once

#include "engine/scene/Component.h"

class GameNetworkManager;
class Label;

/// The seconds to GO!, and "GO!" for a moment at the start.
class UI_Countdown : public Component {
public:
    Ref<Label> label;
    float goSeconds = 1.f;  ///< s of game time that "GO!" stays

    void Handle(int s);
    void HandleMatchStarted();

private:
    void OnEnable() override;
    void OnDisable() override;
    void ShowText(std::string text);

    Ref<GameNetworkManager> manager;
    bool subscribed = false;
    Job hideGo;
};
