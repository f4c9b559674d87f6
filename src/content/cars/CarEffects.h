#pragma once

#include "engine/scene/Template.h"

struct CarParts;

namespace cars {

/// The scene's shared "Effects": under "Skidmarks" the four strips "m1" to "m4", one for each wheel of any car,
/// and "Smoke1" to "Smoke4", each a smoke emitter over a second, lower one, which the first car takes to its wheels.
Template EffectsResource();

/// The tyre smoke, dust, sparks and marks, the skid, crash, nitro and backfire sounds, the lamps and their switches,
/// and the cabin's instruments of a drivable car.
void FitCarEffects(const CarParts& car);

}  // namespace cars
