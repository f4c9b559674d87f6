#pragma once

#include "content/screens/drive/HudSlots.h"
#include "support/HeadlessEngine.h"

class GameManager;
class Object;
namespace Durvane {
class Vehicle;
}

/// A solo drive on an endless flat road: the real session, car, cameras, controls, HUD and points, but no map.
class PadDrive : public HeadlessEngine {
public:
    Ref<GameManager> session;
    HudSlots slots;

    /// Builds the scene and runs until the controls are wired. Without a car, enabling `session` brings one.
    void BeginDrive(bool withCar = true);
    /// Holds the gas until the car is this fast.
    void SpeedUpTo(float kmh);

    Object& Car() const;
    Durvane::Vehicle& Vehicle() const;
};
