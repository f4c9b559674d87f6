#pragma once

#include "engine/scene/Component.h"

class GameNetworkManager;
class Label;

/// The panel that waits for GO!, with the players of the room; offline that list is empty.
class PreMatchPanel : public Component {
public:
    Ref<Object> panelRoot;
    Ref<Label> title;
    Ref<Label> playersList;
    float refreshSeconds = 0.5f;  ///< s of unscaled time

    void Hide();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    float _acc = 0.f;
    Ref<GameNetworkManager> manager;
    bool subscribed = false;
};
