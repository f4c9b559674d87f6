#pragma once

#include "engine/core/Event.h"

/// The two choices of the settings screen (`GarageSettingsManager`) that it announces at once, for the drive's HUD and
/// the frame counter; only that screen raises them.
struct SettingsEvents {
    /// With whether it is now shown.
    static inline Event<bool> DriftPointsChanged;
    static inline Event<bool> FPSChanged;
};
