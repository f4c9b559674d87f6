#pragma once

#include <string>

#include "game/playerdata/records/PerCarList.h"

struct CarRentalData {
    int carId = 0;
    std::string rentedUntilUtc;  ///< ISO 8601; empty when not rented
    bool addedByRental = false;  ///< the car is in `unlockedCars` only through this rental

    static void Fields(auto& self, auto&& field) {
        field("carId", self.carId);
        field("rentedUntilUtc", self.rentedUntilUtc);
        field("addedByRental", self.addedByRental);
    }
};

struct CarsRentalData : PerCarList<CarRentalData> {};
