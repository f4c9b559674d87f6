#pragma once

#include <vector>

#include "game/economy/catalogue/CarDefinition.h"

/// Every car of the game. A car's position here is its index in saves and on the network, so the order must not change.
struct GarageDatabase {
    std::vector<CarDefinition> cars;

    /// Null for an index that names no car.
    CarDefinition* Find(int index) { return index >= 0 && index < std::ssize(cars) ? &cars[index] : nullptr; }
};
