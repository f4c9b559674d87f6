#pragma once

class GameDriver;
namespace Durvane {
class Vehicle;
}

/// Driving the player's car by keys alone, on Al Othaim's first lane. It runs north along x = 9.7; a lot opens to
/// its right, behind a row of cones at x = 30.
namespace street {

constexpr float kLotEntry = -330.f;  ///< z at which to turn into the lot

Durvane::Vehicle& PlayerCar();

/// Holds the gas until the car is past `z`.
void DriveInto(GameDriver& game, float z);

/// Circles to the right with the gas held, kicking the tail out with the handbrake twice a second.
void CircleDrift(GameDriver& game, double seconds);

}  // namespace street
