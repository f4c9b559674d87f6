#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

class MiniMapTrackable;

/// On the player's own car, moves the minimap's centre between the car and its driver on foot.
class MiniMapEnterExitBridge : public Component {
public:
    Ref<MiniMapTrackable> carTrackable;  ///< by default the one on this object
    Sprite carIcon;                      ///< shown while it is parked

    void ApplyInCarState();
    /// Does nothing without a character.
    void ApplyOutOfCarState(Object* character);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override { ApplyInCarState(); }
    void OnDisable() override;
};
