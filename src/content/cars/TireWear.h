#pragma once

struct CarParts;

/// The rear tyres' hit points, their wear from the simulation, and the car's hold on the match's start and end.
void FitTireWear(const CarParts& car);
