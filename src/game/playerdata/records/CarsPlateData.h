/*
 * Keeps one number-plate record for each car, with the plates it owns and the one selected, and
 * lists the saved members under their names.
 */
#pragma once

#include <vector>

#include "game/playerdata/records/PerCarList.h"

struct CarPlateData {
    int carId = 0;
    int currentPlate = -1;  ///< -1 for none
    bool isEmptyPlate = true;
    std::vector<int> ownedPlates;

    static void Fields(auto& self, auto&& field) {
        field("carId", self.carId);
        field("currentPlate", self.currentPlate);
        field("isEmptyPlate", self.isEmptyPlate);
        field("ownedPlates", self.ownedPlates);
    }
};

struct CarsPlateData : PerCarList<CarPlateData> {};
