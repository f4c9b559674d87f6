#pragma once

#include "game/driverview/cameras/CameraMotion.h"
#include "game/driverview/cameras/SmoothOrbit.h"

/// The free camera of a drive: one finger turns it round the car, and a pinch or the mouse wheel zooms.
class OrbitFreeCamera : public SmoothOrbit {
public:
    /// The one that started last.
    static OrbitFreeCamera* Instance();

    void Shake(float magnitude, float duration) { shake.Start(magnitude, duration); }

private:
    void OnStart() override;
    Vec3 Nudge(float dt) override { return {shake.Step(dt), 0.f}; }

    CameraShake shake;
};
