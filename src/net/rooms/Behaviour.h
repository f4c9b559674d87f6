#pragma once

#include "engine/scene/Component.h"
#include "net/rooms/Client.h"

namespace rooms {

/// A component that gets the room client's callbacks while it is active and enabled.
class Behaviour : public Component, public Listener {
public:
    Behaviour() { Client::Get().AddListener(*this); }

    bool IsListening() const final { return IsActiveAndEnabled(); }
};

}  // namespace rooms
