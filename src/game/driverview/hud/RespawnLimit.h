#pragma once

#include <cmath>

#include "engine/math/Scalar.h"

/// Offers a respawn only to a car that is stuck, on its side or on its roof.
class RespawnLimit {
public:
    bool limitRespawnButton = true;    ///< off, it is always offered
    float upsideDotThreshold = -0.3f;  ///< of the car's up axis with the world's
    float stuckSpeedKmh = 2.f;
    float stuckTime = 2.f;  ///< s
    float minThrottleToConsider = 0.15f;
    float tippedTime = 0.4f;  ///< s
    float sideEnterAbsDotUp = 0.65f;
    float sideExitAbsDotUp = 0.75f;

    /// Runs the timers on by `dt`, and tells whether the car may respawn.
    bool AllowsRespawn(float upDot, float speedKmh, float throttle, float dt) {
        if (!limitRespawnButton) return true;
        sideState = std::abs(upDot) <= (sideState ? sideExitAbsDotUp : sideEnterAbsDotUp);
        tippedTimer = math::MoveTowards(tippedTimer, sideState ? tippedTime : 0.f, dt);
        const bool stuck = std::abs(speedKmh) < stuckSpeedKmh && std::abs(throttle) > minThrottleToConsider;
        stuckTimer = math::MoveTowards(stuckTimer, stuck ? stuckTime : 0.f, dt);
        return upDot < upsideDotThreshold || stuckTimer >= stuckTime || tippedTimer >= tippedTime;
    }

private:
    float stuckTimer = 0.f;
    float tippedTimer = 0.f;
    bool sideState = false;
};
