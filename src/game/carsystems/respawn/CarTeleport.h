#pragma once

#include "engine/math/Pose.h"

class Object;

/// Moves a car there at rest: its body stops and wakes, or, without a body, its object moves.
void TeleportCar(Object& car, const Pose& pose);
