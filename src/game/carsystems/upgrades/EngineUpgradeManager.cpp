/*
 * Carries out the player's engine upgrades on the progress record: it draws the parts market,
 * sells offers, equips engines and parts, and packs the current build for the other players.
 * Nothing is cached here: Record() looks the data up at each use and MutableBuild() picks the
 * entry of the car that is current at that moment. Buying and equipping check everything first,
 * then change the record, then end in SaveAndNotify(). EquipEngine() and AddOwned() change the
 * record without saving, so their callers must do it.
 */
#include "game/carsystems/upgrades/EngineUpgradeManager.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/platform/Device.h"
#include "game/carsystems/upgrades/LoadoutSnapshot.h"
#include "game/carsystems/upgrades/SkarvelMarketGenerator.h"
#include "game/carsystems/upgrades/UpgradeCatalog.h"
#include "game/economy/wallet/Wallet.h"
#include "game/playerdata/DataHandler.h"
#include "net/rooms/Client.h"

namespace {

Ref<EngineUpgradeManager> instance;

constexpr const char* kEngineSlot = "engine";

}  // namespace

EngineUpgradeManager* EngineUpgradeManager::I() {
    return instance;
}

void Upgrades::ApplyUpgrade() {
    if (OnUpgradeApplied.HasListeners()) OnUpgradeApplied.Raise();
}

// A second manager destroys its own object before it touches `instance`, so the first one stays
// registered together with whatever refers to it.
void EngineUpgradeManager::OnCreate() {
    if (instance && instance.Get() != this) return GetObject().Destroy();
    instance = this;
    GetObject().KeepAcrossScenes();
    EnsureInit();
    RefreshMarketIfExpired();
}

// The comparison matters for a rejected duplicate: its destruction must not unregister the
// surviving manager.
void EngineUpgradeManager::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

EngineUpgradeSaveData* EngineUpgradeManager::Record() {
    const auto store = DataHandler::TryGetExisting();
    return store && store->inGameData ? &store->inGameData->playerData.engineUpgrades : nullptr;
}

int EngineUpgradeManager::Gold() const {
    const auto store = DataHandler::TryGetExisting();
    return store && store->inGameData ? store->inGameData->playerData.gold : 0;
}

int EngineUpgradeManager::CurrentCarId() const {
    const auto store = DataHandler::TryGetExisting();
    return store && store->inGameData ? store->inGameData->CurrentCar : 0;
}

// The pointer leads into the record and belongs to the car current at the time of the call. Fetch
// it again after a car change instead of keeping it.
CarEngineBuild* EngineUpgradeManager::MutableBuild() {
    EngineUpgradeSaveData* record = Record();
    return record ? &record->builds[CurrentCarId()] : nullptr;
}

CarEngineBuild EngineUpgradeManager::Build() {
    const CarEngineBuild* build = MutableBuild();
    return build ? *build : CarEngineBuild{};
}

// The copy can outlive a refresh. An id taken from it that has since left the record makes
// TryBuy() refuse with "Offer not found".
std::vector<MarketOffer> EngineUpgradeManager::Offers() const {
    const EngineUpgradeSaveData* record = Record();
    return record ? record->marketOffers : std::vector<MarketOffer>{};
}

void EngineUpgradeManager::EnsureInit() {
    // The record's lists always exist: a save without them reads as empty ones.
}

void EngineUpgradeManager::RefreshMarketIfExpired() {
    EngineUpgradeSaveData* record = Record();
    if (!record || !catalog || !marketConfig) return;
    // MutableBuild() returns null only without a record, which the check above has ruled out.
    const int engineLevel = MutableBuild()->engineLevel;
    const int64_t now = Clock::UtcTicks();
    // A market is kept only while it has an expiry, the expiry lies ahead and it holds offers. One
    // that came out empty is therefore drawn again at the next call.
    if (record->marketExpiresUtcTicks > 0 && now < record->marketExpiresUtcTicks && !record->marketOffers.empty())
        return;

    const DateTime generatedAt{Clock::UtcTicks()};
    // The period number stays the same for a stretch of refreshMinutes, so device, car and period
    // fix the seed. With 60 minutes, minute 6010 and minute 6050 both fall in period 100; a market
    // drawn at 6050 expires at 6110, in period 101, and so gets another seed.
    const int64_t period = SkarvelMarketGenerator::Period(generatedAt.ticks, marketConfig->refreshMinutes);
    const int32_t seed = SkarvelMarketGenerator::HashText(platform::DeviceId()) ^ CurrentCarId() ^
                         static_cast<int32_t>(static_cast<uint32_t>(period));
    record->marketOffers = SkarvelMarketGenerator::Generate(*marketConfig, *catalog, generatedAt, seed, engineLevel);
    // This is the same sum that Generate() writes into each offer, from the same `generatedAt`, so
    // the market and its offers expire together.
    record->marketExpiresUtcTicks =
        generatedAt.ticks + static_cast<int64_t>(marketConfig->refreshMinutes) * DateTime::kTicksPerMinute;
    SaveAndNotify();
}

// Id and level must both match exactly: owning level 3 of a part does not count as owning level 2.
// An entry whose count has dropped to 0 is not owned.
bool EngineUpgradeManager::IsOwned(const std::string& defId, int level) const {
    const EngineUpgradeSaveData* record = Record();
    return record && std::ranges::any_of(record->owned, [&](const OwnedUpgradeItem& item) {
               return item.defId == defId && item.level == level && item.count > 0;
           });
}

// Keeps one entry per id and level by raising the count of an existing one. A count below 1 adds
// one copy, and the sum stops at INT32_MAX instead of overflowing.
void EngineUpgradeManager::AddOwned(const std::string& defId, int level, int count) {
    EngineUpgradeSaveData* record = Record();
    if (!record) return;
    const int copies = std::max(1, count);
    for (OwnedUpgradeItem& item : record->owned) {
        if (item.defId == defId && item.level == level) {
            item.count = item.count > INT32_MAX - copies ? INT32_MAX : item.count + copies;
            return;
        }
    }
    record->owned.push_back({defId, level, copies});
}

// All refusals come before Wallet::Apply, which is what keeps a failed purchase from costing gold.
// The offer stays in the market after a sale; a second attempt is stopped by the ownership check.
// Gold is checked before ownership, so a player short of gold hears that reason first.
bool EngineUpgradeManager::TryBuy(const std::string& offerId, bool autoEquip, std::string& reason) {
    reason.clear();
    EngineUpgradeSaveData* record = Record();
    const auto store = DataHandler::TryGetExisting();
    if (!record || !store || !catalog) return reason = "No player data", false;
    const auto offer = std::ranges::find(record->marketOffers, offerId, &MarketOffer::offerId);
    if (offer == record->marketOffers.end() || Text::IsBlank(offerId)) return reason = "Offer not found", false;
    // Copied so that the steps below do not depend on the offer list staying in place.
    const MarketOffer bought = *offer;
    const ItemDef* item = catalog->TryGet(bought.defId);
    if (!item) return reason = "Unknown item", false;
    const Wallet::Amount price = Wallet::Charge(Wallet::Stat::Gold, bought.priceGold);
    if (Wallet::Check({price}) != Wallet::Refusal::None) return reason = "Not enough gold", false;
    if (IsOwned(bought.defId, bought.level)) return reason = "Already owned", false;

    // The wallet is told not to announce the charge; listeners hear of the purchase through
    // Changed, once the item is in the inventory.
    Wallet::Apply({price}, {.announces = false});
    AddOwned(bought.defId, bought.level, 1);
    if (item->kind == ItemKind::Engine && autoEquip) {
        EquipEngine(bought.defId, bought.level);
    } else if (item->kind == ItemKind::Component && autoEquip && bought.level <= Build().engineLevel) {
        // The reason is dropped because the purchase stands even if the part cannot be equipped. A
        // part above the engine's level does not get here and just waits in the inventory. When
        // Equip() succeeds it saves and raises Changed itself, before the call below does so
        // again.
        std::string ignored;
        Equip(item->slotId, bought.defId, bought.level, ignored);
    }
    SaveAndNotify();
    return true;
}

// Inventory entries that the catalog does not know are left out, since their slot cannot be told.
// The result rises by level, and equal levels keep their inventory order.
std::vector<OwnedUpgradeItem> EngineUpgradeManager::GetOwnedForSlot(const std::string& slotId) const {
    std::vector<OwnedUpgradeItem> owned;
    const EngineUpgradeSaveData* record = Record();
    if (!record || !catalog) return owned;
    for (const OwnedUpgradeItem& entry : record->owned) {
        const ItemDef* item = catalog->TryGet(entry.defId);
        if (item && entry.count > 0 && Text::EqualsIgnoreCase(item->slotId, slotId)) owned.push_back(entry);
    }
    std::ranges::stable_sort(owned, {}, &OwnedUpgradeItem::level);
    return owned;
}

bool EngineUpgradeManager::Equip(const std::string& slotId, const std::string& defId, int level, std::string& reason) {
    reason.clear();
    CarEngineBuild* build = MutableBuild();
    if (!build || !catalog) return reason = "No player data", false;
    // The engine is not an entry in `equipped`: it has its own fields in the build, and changing
    // it can affect the other slots. It also skips the level lock, because it is what sets that
    // level.
    if (Text::EqualsIgnoreCase(slotId, kEngineSlot)) {
        if (!IsOwned(defId, level)) return reason = "Not owned", false;
        EquipEngine(defId, level);
        SaveAndNotify();
        return true;
    }
    if (level > build->engineLevel) return reason = "Locked by engine level", false;
    const ItemDef* item = catalog->TryGet(defId);
    if (!item) return reason = "Unknown item", false;
    if (!Text::EqualsIgnoreCase(item->slotId, slotId)) return reason = "Wrong slot", false;
    // Stock parts need no inventory entry, so a slot can be put back to stock without owning
    // anything.
    if (!item->IsStock() && !IsOwned(defId, level)) return reason = "Not owned", false;

    const auto sameSlot = [&](const EquippedSlotData& entry) { return Text::EqualsIgnoreCase(entry.slotId, slotId); };
    // Overwriting the entry found, in any case of the slot id, keeps a slot from being listed
    // twice.
    if (const auto entry = std::ranges::find_if(build->equipped, sameSlot); entry != build->equipped.end()) {
        entry->defId = defId;
        entry->level = level;
    } else {
        build->equipped.push_back({slotId, defId, level});
    }
    SaveAndNotify();
    return true;
}

// Keeps the rule that no equipped part is above the engine's level. Going from an engine of level
// 4 to one of level 2, a level 3 part gives way to the stock part of its slot at level 0, while a
// level 2 part stays. If the catalog has no stock part for the slot, the part keeps its id and
// drops to level 2.
void EngineUpgradeManager::EquipEngine(const std::string& defId, int level) {
    CarEngineBuild* build = MutableBuild();
    if (!build || !catalog) return;
    build->engineDefId = defId;
    build->engineLevel = upgradelevels::Clamp(level);
    for (EquippedSlotData& entry : build->equipped) {
        if (entry.level <= build->engineLevel) continue;
        const auto stock = std::ranges::find_if(catalog->Items(), [&](const std::optional<ItemDef>& item) {
            return item && item->IsStock() && Text::EqualsIgnoreCase(item->slotId, entry.slotId);
        });
        if (stock != catalog->Items().end()) {
            entry.defId = (*stock)->defId;
            entry.level = 0;
        } else {
            entry.level = build->engineLevel;
        }
    }
}

rooms::Table EngineUpgradeManager::BuildSnapshotHash() {
    const CarEngineBuild build = Build();
    LoadoutSnapshot snapshot{.EngineDefId = build.engineDefId, .EngineLevel = build.engineLevel, .Slots = {}};
    for (const EquippedSlotData& entry : build.equipped) {
        // The snapshot's keys ignore case, so entries differing only in the case of their slot id
        // merge and the later one wins.
        snapshot.Slots.insert_or_assign(entry.slotId, LoadoutSnapshot::Part{entry.defId, entry.level});
    }
    return LoadoutSnapshot::ToHashtable(snapshot);
}

// SaveAndNotify() does not call this, and a call without a connection leaves nothing queued. After
// connecting, or after a change, it has to be called for the others to see the build.
void EngineUpgradeManager::PublishSnapshotToPhoton() {
    rooms::Client& client = rooms::Client::Get();
    if (!client.IsConnected()) return;
    client.SetPlayerProperties(
        {{"loadout_v1", BuildSnapshotHash()}, {"catalog_ver", catalog ? catalog->Version() : std::string("v1")}});
}

// Saving comes first, so listeners that Changed wakes run after the save has been requested.
// Changed is raised even without a data store.
void EngineUpgradeManager::SaveAndNotify() {
    if (const auto store = DataHandler::TryGetExisting()) store->SaveData(true);
    Changed.Raise();
}
