#pragma once

#include "engine/math/Vector.h"

/// What the drone's HUD asks of the drone.
struct DroneInputState {
    Vec2 MoveInput{0.f};  ///< -1..1, right and forward
    Vec2 LookInput{0.f};  ///< -1..1, right and up
    bool Ascend = false;
    bool Descend = false;
};
