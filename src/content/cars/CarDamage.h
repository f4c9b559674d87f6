#pragma once

struct CarParts;

/// What a car on the road adds to its model: a tank and the gate that holds it when dry, and the damage that dents the
/// shell, bends and drops the bumpers, scuffs the paint and cracks the glass.
void FitFuel(const CarParts& car);
void FitDamage(const CarParts& car);
