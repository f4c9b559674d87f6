#pragma once

#include "game/garage/decals/placing/SurfaceGestures.h"

/// Moves the text decal's preview over the car with one finger and turns it with two. Two fingers never resize it.
class CustomDecalGestures : public SurfaceGestures {};
