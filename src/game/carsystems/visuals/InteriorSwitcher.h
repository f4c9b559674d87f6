#pragma once

#include "engine/scene/Component.h"

/// Shows the full cabin on the player's own car, and only the seats on other players' cars in a room.
class InteriorSwitcher : public Component {
public:
    Ref<Object> basicInterior;
    Ref<Object> detailedInterior;

private:
    void OnStart() override;
};
