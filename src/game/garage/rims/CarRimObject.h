#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "game/playerdata/records/CarsRimData.h"

/// One wheel's copy of one rim. A car carries every rim that fits it, and shows one set of four.
class CarRimObject : public Component {
public:
    int rimId = 0;
    RimCategory rimCategory = RimCategory::Manufacture;

    /// Puts the meshes on the object when it is first shown, so that a car with many rims is quick to build.
    std::function<void(Object&)> buildOnShow;

private:
    void OnCreate() override {
        if (buildOnShow) std::exchange(buildOnShow, {})(GetObject());
    }
};

/// On a factory rim that goes with the sport brakes.
class SportRim : public Component {};

/// "Black", "Manufacture" or "Custom".
const char* RimCategoryName(RimCategory category);
