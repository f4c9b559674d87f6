/*
 * Turns km/h into the unit saved in the preferences, read afresh at each call: 100 km/h gives
 * about 62.1 mph.
 */
#pragma once

#include "engine/platform/Preferences.h"

// The preferences hold the number, so the order must stay.
enum class Units { KMH, MPH };

/// The unit that speeds are shown in.
class UnitsManager {
public:
    static constexpr const char* kUnitsKey = "set.units";

    static bool IsMPH() { return Preferences::GetInt(kUnitsKey) == static_cast<int>(Units::MPH); }
    static float ToDisplaySpeed(float kmh) { return IsMPH() ? kmh * kMilesPerKilometre : kmh; }

private:
    static constexpr float kMilesPerKilometre = 0.621371f;
};
