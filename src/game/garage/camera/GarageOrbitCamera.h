#pragma once

#include "game/driverview/cameras/SmoothOrbit.h"

/// The garage's camera round the car on the stand: one finger turns it and a pinch or the wheel zooms, never through
/// the garage's panels, and never while `InputLocked`.
class GarageOrbitCamera : public SmoothOrbit {
public:
    /// Set while a decal is being placed on the car.
    bool InputLocked = false;

    GarageOrbitCamera() { uiBlockMask = LayerMask::All(); }

    float WantedYaw() const { return yaw; }
    float WantedPitch() const { return pitch; }
    float WantedDistance() const { return distT; }

private:
    void OnCreate() override;
    bool TakesInput() const override { return !InputLocked; }
};
