/*
 * Keeps the set of owned car ids and the selected index, and stores both in the device's
 * preferences under keys that start with saveKey. Creation loads the stored set and then adds the
 * cars owned by default. Buying a new car and selecting one each save at once.
 */
#include "game/garage/catalogue/PlayerGarage.h"

#include <fmt/ranges.h>

#include "engine/platform/Preferences.h"
#include "game/economy/catalogue/GarageDatabase.h"
#include "game/playerdata/DataHandler.h"

void PlayerGarage::OnCreate() {
    Load();
    if (!database) return;
    for (const CarDefinition& car : database->cars) {
        if (car.ownedByDefault) ownedIds.insert(car.carId);
    }
}

void PlayerGarage::Load() {
    ownedIds.clear();
    const std::string owned = Preferences::GetString(saveKey + "_owned", "");
    // A stored "a|b" gives the ids a and b, so an id must not itself contain the separator.
    for (const auto& id : std::views::split(owned, '|')) {
        if (!id.empty()) ownedIds.emplace(id.begin(), id.end());
    }
    selectedIndex = Preferences::GetInt(saveKey + "_sel", 0);
    if (const auto store = DataHandler::Instance()) Log::Info("Current Index{}", store->inGameData->CurrentCar);
}

void PlayerGarage::Save() const {
    Preferences::SetString(saveKey + "_owned", fmt::to_string(fmt::join(ownedIds, "|")));
    Preferences::SetInt(saveKey + "_sel", *selectedIndex);
    Preferences::Save();
}

bool PlayerGarage::Owns(const CarDefinition* car) const {
    return car && ownedIds.contains(car->carId);
}

bool PlayerGarage::TryBuy(const CarDefinition* car, const std::function<int()>& getCurrency,
                          const std::function<void(int)>& setCurrency) {
    if (!car) return false;
    if (Owns(car)) return true;
    // Without a getter the balance counts as 0, so a car priced above 0 is refused.
    const int balance = getCurrency ? getCurrency() : 0;
    if (balance < car->coins) return false;
    if (setCurrency) setCurrency(balance - car->coins);
    ownedIds.insert(car->carId);
    Save();
    return true;
}

void PlayerGarage::SelectIndex(int idx) {
    const int count = database ? static_cast<int>(database->cars.size()) : 0;
    // With five cars, 7 becomes 4 and -1 becomes 0; an empty or missing database gives 0.
    selectedIndex = std::clamp(idx, 0, std::max(count - 1, 0));
    if (const auto store = DataHandler::Instance()) store->inGameData->CurrentCar = *selectedIndex;
    Save();
}
