#pragma once

#include <memory>

/// The points of the tire challenge, as the scene's tuning asset holds them.
struct ExplosiveTiresTuningSO {
    int basePopPoints = 100;            ///< one popped tire, before the factors
    int perDamagePoint = 1;             ///< each hit point of wear, before the distance factor
    float comboWindowSeconds = 15.f;    ///< s; a pop at most this long after the last one continues the combo
    int comboBonus = 50;                ///< added to a pop that continues a combo
    float maxDistanceMultiplier = 2.f;  ///< reached 1000 m from the nearest safe area
};

using ExplosiveTiresTuningPtr = std::shared_ptr<const ExplosiveTiresTuningSO>;
