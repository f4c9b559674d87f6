#pragma once

#include "engine/core/Event.h"

/// How the drone mode, its HUD and the driving UI talk without knowing each other.
struct DroneEvents {
    DroneEvents() = delete;

    static inline Event<> OnEnterDrone;
    static inline Event<> OnExitDrone;
    static inline Event<bool> OnDroneActiveChanged;

    static void RaiseEnterDrone() { OnEnterDrone.Raise(); }
    static void RaiseExitDrone() { OnExitDrone.Raise(); }
    static void RaiseDroneActiveChanged(bool active) { OnDroneActiveChanged.Raise(active); }
};
