#pragma once

#include <optional>
#include <vector>

#include "content/cars/model/Wheels.h"
#include "game/playerdata/records/CarsRimData.h"

class CarRimObject;
struct CarParts;
struct Sprite;

/// A rim of data/garage/rims.json, which only grows: saves and rooms name a rim by its id and category.
struct RimEntry {
    RimCategory category = RimCategory::Manufacture;
    int id = 0;
    std::optional<RimStyle> style;  ///< none for the car's own
    std::vector<int> cars;          ///< empty for every car
    int price = 0;
    bool gold = true;
    bool sportRim = false;

    bool Fits(int car) const { return cars.empty() || std::ranges::find(cars, car) != cars.end(); }
};

namespace cars {

const std::vector<RimEntry>& Rims();

/// Custom rims and the factory rims of a few cars bring their own tyres, which tuning sizes.
bool BringsOwnTyres(const RimEntry& rim, int car);
/// The factory rims that carry red callipers go with the sport brakes.
bool IsSportRim(const RimEntry& rim, int car);

/// A tyre for a rim of the custom size at a tyre size: 0 small, 1 medium, 2 large.
MeshPtr CustomTyre(int car, int tyreSize, bool coarse = false);
/// The rim's scale at each tyre size.
inline constexpr float kRimScales[3] = {0.9f, 1.f, 1.12f};

/// Hangs every rim that fits the car on its four wheels, showing the factory one. The others are meshed when first
/// shown. Returns them, four a rim.
std::vector<CarRimObject*> AddRims(const CarParts& car);

/// The rim with its tyre, seen from the side, as it would be on this car. Rendered when first shown.
Sprite RimIcon(const RimEntry& rim, int car);

}  // namespace cars
