/*
 * Builds the garage database on the first request and hands out the same one afterwards. Each
 * car's definition joins its data with the showroom form and thumbnail for the same index.
 */
#include "content/cars/CarTable.h"
#include "content/cars/Cars.h"
#include "engine/core/RunLocal.h"
#include "game/economy/catalogue/GarageDatabase.h"

namespace {

RunLocal<std::shared_ptr<GarageDatabase>> catalogue;

CarDefinition ReadDefinition(int index) {
    const JsonNode& entry = cars::Entry(index);
    const JsonNode stats = entry["stats"];
    const JsonNode sale = entry["sale"];
    const auto carClass = entry["class"].Enum<CarClass>({"D", "C", "B", "A", "S"});
    // The tier takes the class's number, so both enums must keep the same order. The mere presence
    // of "coins" makes a car unlockable by coins, even at a price of 0.
    return {.carId = entry["id"].String(),
            .displayName = entry["name"].String(),
            .carClass = carClass,
            .performanceTier = static_cast<PerformanceTier>(carClass),
            .topSpeedKph = stats["topSpeed"].Float(),
            .acceleration = stats["acceleration"].Float(),
            .handling = stats["handling"].Float(),
            .launch = stats["launch"].Float(),
            .nitro = stats["nitro"].Float(),
            .ownedByDefault = sale["ownedByDefault"].Bool(false),
            .unlockedByCoins = sale.Has("coins"),
            .unlockedByCrate = sale["unlockedByCrate"].Bool(false),
            .coins = sale["coins"].Int(0),
            .gold = sale["gold"].Int(0),
            .xpLevel = sale["xpLevel"].Int(0),
            .modelPrefab = cars::GarageForm(index),
            .thumbnail = cars::Thumbnail(index),
            .unlocked = sale["unlocked"].Bool(false)};
}

}  // namespace

const std::shared_ptr<GarageDatabase>& cars::Catalogue() {
    if (!*catalogue) {
        auto read = std::make_shared<GarageDatabase>();
        // Cars are added in index order, so a position in the list is the car index.
        for (int index = 0; index < Count(); ++index) read->cars.push_back(ReadDefinition(index));
        // Stored only once complete: if an entry throws, the next call starts afresh.
        catalogue = read;
    }
    return *catalogue;
}
