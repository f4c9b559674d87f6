#pragma once

#include "net/rooms/Behaviour.h"

class Label;

/// Shows how full the room is, such as "3/4".
class MultiplayerPlayerCountSetter : public rooms::Behaviour {
public:
    Ref<Label> playerCount;

    void UpdatePlayerCount();

private:
    void OnEnable() override { UpdatePlayerCount(); }
    void OnPlayerEntered(rooms::Player&) override { UpdatePlayerCount(); }
    void OnPlayerLeft(rooms::Player&) override { UpdatePlayerCount(); }
};
