#pragma once

struct CarParts;

/// What both forms of a car add to show the player's choices of looks: the saved paint on the shell and the
/// bumpers, and the chosen rims. On the road each of them also goes to the other players of a room.
void FitLooks(const CarParts& car, bool isGarage);
