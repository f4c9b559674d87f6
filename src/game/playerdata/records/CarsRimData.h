/*
 * Records for each car which rim is selected and which rims have an unlock state.
 */
#pragma once

#include <vector>

#include "game/playerdata/records/PerCarList.h"

enum class RimCategory { Black, Manufacture, Custom };

struct RimState {
    int rimId = 0;
    bool unlocked = false;
    RimCategory rimCategory = RimCategory::Black;

    static void Fields(auto& self, auto&& field) {
        field("rimId", self.rimId);
        field("unlocked", self.unlocked);
        field("rimCategory", self.rimCategory);
    }
};

struct CarRimData {
    int carId = 0;
    int selectedRimId = 0;
    RimCategory selectedRimCategory = RimCategory::Manufacture;
    /* A new car owns rim 0 of `Manufacture`, the same rim that the two selected members start
       with. Change them together, or a new car starts with a selected rim that `IsUnlocked`
       denies. */
    std::vector<RimState> rims = {{0, true, RimCategory::Manufacture}};

    bool IsUnlocked(int rimId, RimCategory category) const;
    void UnlockRim(int rimId, RimCategory category);

    static void Fields(auto& self, auto&& field) {
        field("carId", self.carId);
        field("selectedRimId", self.selectedRimId);
        field("selectedRimCategory", self.selectedRimCategory);
        field("rims", self.rims);
    }
};

struct CarsRimData : PerCarList<CarRimData> {};
