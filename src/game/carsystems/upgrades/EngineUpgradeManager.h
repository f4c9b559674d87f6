#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/playerdata/records/EngineUpgradeSaveData.h"
#include "net/wire/Value.h"

class SkarvelCatalogSO;
class SkarvelProgressionSO;
class SkarvelSlotRegistrySO;
struct SkarvelMarketConfigSO;

/// Owns the player's engine upgrades while the game runs: the inventory, each car's build and the parts market, all
/// kept in the progress record, which it asks the data store for at each use. The first one survives scene loads.
/// Without a data store every change is refused and the current build reads as a new one.
class EngineUpgradeManager : public Component {
public:
    std::shared_ptr<const SkarvelCatalogSO> catalog;
    std::shared_ptr<const SkarvelProgressionSO> progression;  ///< for the screens; the manager does not read it
    std::shared_ptr<const SkarvelSlotRegistrySO> slotRegistry;
    std::shared_ptr<const SkarvelMarketConfigSO> marketConfig;
    std::string frontLsdSlotId = "front_lsd";

    /// After the upgrade state changed.
    Event<> Changed;

    /// Null when there is none.
    static EngineUpgradeManager* I();

    int Gold() const;
    int CurrentCarId() const;
    /// The current car's build; a copy, good for reading.
    CarEngineBuild Build();
    std::vector<MarketOffer> Offers() const;

    void EnsureInit();
    void RefreshMarketIfExpired();
    bool IsOwned(const std::string& defId, int level) const;
    /// Refusals leave gold and record unchanged and say why: "Offer not found", "Unknown item", "Not enough gold",
    /// "Already owned".
    bool TryBuy(const std::string& offerId, bool autoEquip, std::string& reason);
    std::vector<OwnedUpgradeItem> GetOwnedForSlot(const std::string& slotId) const;
    /// "engine" in any case changes the engine. Refusals: "Not owned", "Locked by engine level", "Unknown item",
    /// "Wrong slot".
    bool Equip(const std::string& slotId, const std::string& defId, int level, std::string& reason);
    rooms::Table BuildSnapshotHash();
    /// Sets the local player's "loadout_v1" and "catalog_ver" while connected to the room service.
    void PublishSnapshotToPhoton();

private:
    void OnCreate() override;
    void OnDestroy() override;

    static EngineUpgradeSaveData* Record();
    CarEngineBuild* MutableBuild();
    void AddOwned(const std::string& defId, int level, int count);
    void EquipEngine(const std::string& defId, int level);
    void SaveAndNotify();
};

/// What the upgrade screen tells when the player leaves it.
namespace Upgrades {
inline Event<> OnUpgradeApplied;
void ApplyUpgrade();
}  // namespace Upgrades
