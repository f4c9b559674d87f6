#pragma once

#include "game/driverview/minimap/MiniMapTrackable.h"
#include "game/online/Ownership.h"

/// Colours a player's icon on the minimap by whose it is.
class PlayerMiniMapRegister : public Component {
public:
    Ref<MiniMapTrackable> trackable;  ///< by default the one on this object
    Color localPlayerColor = Color::Green();
    Color remotePlayerColor = Color::Red();

private:
    void OnStart() override {
        if (!trackable) trackable = Get<MiniMapTrackable>();
        if (trackable) trackable->SetColor(IsOwnedLocally(*this) ? localPlayerColor : remotePlayerColor);
    }
};
