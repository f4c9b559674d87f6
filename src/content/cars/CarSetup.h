#pragma once

#include <string_view>

class Object;

namespace Durvane {
class Vehicle;
}

/// The wheel radius, in metres, for which the set-ups are geared.
inline constexpr float kStandardWheelRadius = 0.327f;

/// Makes a car drivable: gives `root` its rigid body, vehicle and assists from data/vehicle/setups/<setup>.json.
/// The four wheels, "0LWheel" to "1RWheel", must be there already; the car comes to rest with them where they were
/// built. Balance and inertia follow from their places, so the collider is the caller's and may have any shape.
/// The car takes its commands from `StandardInput::setInputs`.
Durvane::Vehicle& FitCarSetup(Object& root, std::string_view setup, float wheelRadius = kStandardWheelRadius);
