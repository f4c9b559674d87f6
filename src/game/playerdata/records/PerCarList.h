#pragma once

#include <algorithm>
#include <deque>

/// At most one `Entry` for each car. Adding an entry leaves references to the others valid.
template <class Entry>
struct PerCarList {
    std::deque<Entry> cars;

    /// Adds a default entry for a car that has none, which the next save keeps.
    Entry& GetCar(int carId) {
        const auto found = std::ranges::find(cars, carId, &Entry::carId);
        return found != cars.end() ? *found : cars.emplace_back(Entry{.carId = carId});
    }

    static void Fields(auto& self, auto&& field) { field("cars", self.cars); }
};
