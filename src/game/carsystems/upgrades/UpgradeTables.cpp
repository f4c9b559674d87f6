/*
 * Loads the upgrade tables from their JSON files into one set of shared, read-only objects. The
 * slot list and the level bonuses come from the same file, which is read first; the other four
 * tables have a file each.
 */
#include "game/carsystems/upgrades/UpgradeTables.h"

#include "engine/core/JsonNode.h"
#include "engine/platform/Assets.h"

// An exception at any step leaves before the set is complete, so a caller gets all the tables or
// none.
UpgradeTables UpgradeTables::Load() {
    const JsonNode slotTable = platform::LoadData("upgrades/slots.json");
    auto slots = std::make_shared<SkarvelSlotRegistrySO>();
    slotTable["validSlotIds"].ReadInto(slots->validSlotIds);
    auto progression = std::make_shared<SkarvelProgressionSO>();
    slotTable["bonusByLevel"].ReadInto(progression->bonusByLevel);
    return {
        .catalog =
            std::make_shared<SkarvelCatalogSO>(SkarvelCatalogSO::FromJson(platform::LoadData("upgrades/catalog.json"))),
        .engines =
            std::make_shared<EngineDatabaseSO>(EngineDatabaseSO::FromJson(platform::LoadData("upgrades/engines.json"))),
        .effects = std::make_shared<SlotEffectRegistrySO>(
            SlotEffectRegistrySO::FromJson(platform::LoadData("upgrades/profiles.json"))),
        .slots = std::move(slots),
        .progression = std::move(progression),
        .market = std::make_shared<SkarvelMarketConfigSO>(
            SkarvelMarketConfigSO::FromJson(platform::LoadData("upgrades/market.json"))),
    };
}
