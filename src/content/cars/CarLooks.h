#pragma once

struct CarParts;

/// What both forms of a car add to show the player's choices of looks: the saved paint on the shell and the
/// bumpers, the chosen rims and
/// the brakes that go with them, the number plates and the red plate, and the tuning. On the road each of them also
/// goes to the other players of a room.
void FitLooks(const CarParts& car, bool isGarage);

/// The patch under a car on the road fades with the number of tyres on the ground.
void FitShadowFade(const CarParts& car);
