/*
 * Reads the parts catalogue from JSON and answers look-ups by id. The items keep the table's
 * order, while an index from id to list position is built on the first look-up and kept until
 * OnEnable drops it. Every query by id goes through TryGet, so all of them treat case and unknown
 * ids alike. Code that adds or reorders items after a look-up must call OnEnable, as the index
 * does not follow the list.
 */
#include "game/carsystems/upgrades/UpgradeCatalog.h"

#include "engine/core/JsonNode.h"
#include "engine/core/Log.h"

// The names must stay in the enum's order. A value past the last name gives its number as text, so
// 7 gives "7".
std::string NameOf(StatType stat) {
    constexpr const char* kNames[] = {"TopSpeed", "Acceleration", "Handling", "Launch", "Braking"};
    const auto index = static_cast<size_t>(stat);
    return index < std::size(kNames) ? kNames[index] : std::to_string(index);
}

SkarvelCatalogSO SkarvelCatalogSO::FromJson(const JsonNode& table) {
    SkarvelCatalogSO catalog;
    table["catalogVersion"].ReadInto(catalog.catalogVersion);
    for (const JsonNode& entry : table["items"].Items()) {
        // The reference holds only until the next emplace_back, which may move the items.
        ItemDef& item = catalog.items.emplace_back(ItemDef{}).value();
        item.kind =
            entry["kind"].Exists() ? entry["kind"].Enum<ItemKind>({"Component", "Engine"}) : ItemKind::Component;
        item.defId = entry["defId"].String("");
        item.displayName = entry["displayName"].String("");
        item.arabicName = entry["arabicName"].String("");
        item.slotId = entry["slotId"].String("");
        item.defaultLevel = entry["defaultLevel"].Int(0);
        item.priceGold = entry["priceGold"].Int(0);
        for (const JsonNode& stat : entry["affectedStats"].Items()) {
            item.affectedStats.push_back(
                stat.Enum<StatType>({"TopSpeed", "Acceleration", "Handling", "Launch", "Braking"}));
        }
    }
    return catalog;
}

void SkarvelCatalogSO::BuildCacheIfNeeded() const {
    if (byId) return;
    byId = std::make_shared<std::map<std::string, size_t, IgnoreCaseLess>>();
    for (size_t index = 0; index < items.size(); ++index) {
        const std::optional<ItemDef>& item = items[index];
        if (!item || Text::IsBlank(item->defId)) continue;
        // The first of two ids that differ only in case wins: with "ecu_a" at 2 and "ECU_A" at 5,
        // both spellings find item 2.
        if (!byId->emplace(item->defId, index).second) {
            Log::Warning("Duplicate defId in catalog: {}", item->defId);
        }
    }
}

const ItemDef* SkarvelCatalogSO::TryGet(const std::string& defId) const {
    BuildCacheIfNeeded();
    const auto found = byId->find(defId);
    // The index can outlive a change to the list, so the position is checked against the present
    // size and for an empty entry.
    if (found == byId->end() || found->second >= items.size() || !items[found->second]) return nullptr;
    return &*items[found->second];
}

bool SkarvelCatalogSO::ComponentExists(const std::string& defId) const {
    const ItemDef* item = TryGet(defId);
    return item && item->kind == ItemKind::Component;
}

bool SkarvelCatalogSO::EngineExists(const std::string& defId) const {
    const ItemDef* item = TryGet(defId);
    return item && item->kind == ItemKind::Engine;
}

std::string SkarvelCatalogSO::GetComponentSlot(const std::string& defId) const {
    const ItemDef* item = TryGet(defId);
    return item ? item->slotId : std::string();
}

std::vector<StatType> SkarvelCatalogSO::GetAffectedStats(const std::string& defId) const {
    const ItemDef* item = TryGet(defId);
    return item ? item->affectedStats : std::vector<StatType>();
}
