#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Text.h"

class JsonNode;

/// Levels of parts and engines run from 0, which is stock, to 5.
namespace upgradelevels {
inline constexpr int kStock = 0;
inline constexpr int kTop = 5;
inline int Clamp(int level) {
    return level < kStock ? kStock : (level > kTop ? kTop : level);
}
}  // namespace upgradelevels

enum class ItemKind { Component = 0, Engine = 1 };
enum class StatType { TopSpeed = 0, Acceleration = 1, Handling = 2, Launch = 3, Braking = 4 };

std::string NameOf(StatType stat);

/// One engine or part of the catalogue.
struct ItemDef {
    ItemKind kind = ItemKind::Component;
    std::string defId;
    std::string displayName;
    std::string arabicName;  ///< the name in the Arabic game; empty for the English one
    std::string slotId;      ///< "engine" for engines
    int defaultLevel = 0;
    int priceGold = 0;
    std::vector<StatType> affectedStats;

    /// The part that a slot has without buying anything.
    bool IsStock() const { return kind == ItemKind::Component && defaultLevel == 0 && priceGold == 0; }
};

/// Orders ids without regard to case, for the look-ups that ignore it.
struct IgnoreCaseLess {
    bool operator()(const std::string& a, const std::string& b) const { return Text::ToLower(a) < Text::ToLower(b); }
};

/// All engines and parts, in the order the designer wrote them; the market and the stock look-ups walk that order.
class SkarvelCatalogSO {
public:
    std::string catalogVersion = "v1";  ///< published beside a loadout as "catalog_ver"
    std::vector<std::optional<ItemDef>> items;

    /// Reads data/upgrades/catalog.json's form.
    static SkarvelCatalogSO FromJson(const JsonNode& table);

    /// Drops the look-up cache, as enabling the asset does.
    void OnEnable() { byId.reset(); }

    /// Ignores case. Null for an unknown id.
    const ItemDef* TryGet(const std::string& defId) const;
    bool ComponentExists(const std::string& defId) const;
    bool EngineExists(const std::string& defId) const;
    /// "" for an unknown id.
    std::string GetComponentSlot(const std::string& defId) const;
    std::vector<StatType> GetAffectedStats(const std::string& defId) const;

    const std::string& Version() const { return catalogVersion; }
    const std::vector<std::optional<ItemDef>>& Items() const { return items; }
    void SetVersion(std::string version) { catalogVersion = std::move(version); }

private:
    void BuildCacheIfNeeded() const;

    /// Indices into `items`, so that a copy of the asset stays right.
    mutable std::shared_ptr<std::map<std::string, size_t, IgnoreCaseLess>> byId;
};
