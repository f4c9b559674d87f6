/*
 * Draws the engine upgrade panels from the manager's state and turns clicks into purchases and
 * equip requests. A panel subscribes to the manager when enabled, and each reported change makes
 * it rebuild its contents from scratch. The list panels destroy their old cards and create one for
 * each offer or owned part that the catalogue knows. Click handlers keep copies of what their card
 * showed and look the manager up again, since they run long after the drawing.
 */
#include "game/carsystems/upgrades/ui/UpgradePanelsUI.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "game/carsystems/upgrades/EngineUpgradeManager.h"
#include "game/carsystems/upgrades/UpgradeCatalog.h"
#include "game/carsystems/upgrades/ui/UpgradeItemCardUI.h"
#include "game/common/language/LocaleFontSwitcher.h"
#include "game/common/language/LocalizationManager.h"

namespace {

/// A new card under `content`; null when the panel lacks either.
UpgradeItemCardUI* NewCard(const Ref<Object>& content, const Template& cardPrefab) {
    if (!content || !cardPrefab) return nullptr;
    return scene::Instantiate(cardPrefab, *content).Get<UpgradeItemCardUI>();
}

// Id and level must both match: with level 2 of a part fitted, level 3 of the same part does not
// count as equipped.
bool HasEquipped(const CarEngineBuild& build, const std::string& slot, const std::string& defId, int level) {
    return std::ranges::any_of(build.equipped, [&](const EquippedSlotData& entry) {
        return Text::EqualsIgnoreCase(entry.slotId, slot) && entry.defId == defId && entry.level == level;
    });
}

/// The name that the player reads: the ids and the stat names of the catalogue are internal.
std::string ShownName(const ItemDef& item) {
    // Arabic needs both the language setting and a name in the catalogue; an item without one
    // shows its display name.
    const bool arabic = !LocalizationManager::PrefersEnglish() && !item.arabicName.empty();
    return arabic ? item.arabicName : item.displayName;
}

std::string ShownName(StatType stat) {
    // The keys follow the order of StatType. A stat added without a key falls back to NameOf
    // instead of reading past the array.
    constexpr const char* kKeys[] = {"upgrades.stat.top_speed", "upgrades.stat.acceleration", "upgrades.stat.handling",
                                     "upgrades.stat.launch", "upgrades.stat.braking"};
    const auto index = static_cast<size_t>(stat);
    return index < std::size(kKeys) ? Tr(kKeys[index]).Resolve() : NameOf(stat);
}

}  // namespace

void UpgradePanelBase::OnEnable() {
    EngineUpgradeManager* manager = EngineUpgradeManager::I();
    if (!manager) return;
    // Subscribing comes with a full redraw, because changes made while the panel was hidden did
    // not reach it. Without a manager the panel neither subscribes nor draws until it is enabled
    // again.
    manager->Changed.Add(*this, &UpgradePanelBase::Refresh);
    Refresh();
}

void UpgradePanelBase::OnDisable() {
    if (EngineUpgradeManager* manager = EngineUpgradeManager::I()) manager->Changed.Remove(*this);
}

std::string UpgradePanelBase::GetEquipped(EngineUpgradeManager& manager, const CarEngineBuild& build,
                                          const std::string& slot) {
    std::string defId;
    int level = 0;
    // The engine has its own fields in the build and is not searched for among the equipped parts.
    // The level shown is the build's, not the catalogue's default: a part "Turbo" fitted at level
    // 3 gives "Turbo (Lvl 3)".
    if (Text::EqualsIgnoreCase(slot, "engine")) {
        defId = build.engineDefId;
        level = build.engineLevel;
    } else {
        const auto entry = std::ranges::find_if(build.equipped, [&](const EquippedSlotData& equipped) {
            return Text::EqualsIgnoreCase(equipped.slotId, slot);
        });
        if (entry == build.equipped.end()) return "None";
        defId = entry->defId;
        level = entry->level;
    }
    const ItemDef* item = manager.catalog ? manager.catalog->TryGet(defId) : nullptr;
    return item ? fmt::format("{} (Lvl {})", ShownName(*item), level) : "None";
}

std::string UpgradePanelBase::StatsText(EngineUpgradeManager& manager, const std::string& defId) {
    const auto stats = manager.catalog ? manager.catalog->GetAffectedStats(defId) : std::vector<StatType>{};
    // An unknown id and a part without stats both end here, as the catalogue returns an empty list
    // for either.
    if (stats.empty()) return "—";
    std::vector<std::string> names;
    for (StatType stat : stats) names.push_back(ShownName(stat));
    return Text::Join(names, ", ");
}

std::string UpgradePanelBase::CurrentEngineName(EngineUpgradeManager& manager, const CarEngineBuild& build) {
    const ItemDef* engine = manager.catalog ? manager.catalog->TryGet(build.engineDefId) : nullptr;
    return engine ? ShownName(*engine) : "None";
}

void UpgradeMainPanelUI::Refresh() {
    EngineUpgradeManager* manager = EngineUpgradeManager::I();
    if (!manager) return;
    const CarEngineBuild build = manager->Build();
    LocaleFontSwitcher::ApplyLocalizedText(engineName, fmt::format("Engine Level: {}\nEquipped: {}", build.engineLevel,
                                                                   GetEquipped(*manager, build, "engine")));
    // Pointers to the label fields, paired with the slot ids to look up in the build. A new slot
    // needs a label in the class and a row here.
    const std::pair<Ref<Label>*, const char*> slots[] = {
        {&longBlockName, "long_block"},      {&engineBlockName, "engine_block"},
        {&engineHeadName, "cylinder_head"},  {&airSystemName, "air_system"},
        {&FuelSystemName, "fuel_system"},    {&coolingName, "cooling_unit"},
        {&turbochargerName, "turbocharger"}, {&ecuName, "ecu"},
        {&gearboxName, "gearbox"},           {&clutchName, "clutch"},
        {&frontLsdName, "front_lsd"}};
    for (const auto& [label, slot] : slots) {
        LocaleFontSwitcher::ApplyLocalizedText(*label, GetEquipped(*manager, build, slot));
    }
}

void UpgradeMarketPanelUI::OnEnable() {
    // Renewal comes before the base class draws, so the panel opens with the renewed offers and
    // not with expired ones.
    if (EngineUpgradeManager* manager = EngineUpgradeManager::I()) manager->RefreshMarketIfExpired();
    UpgradePanelBase::OnEnable();
}

void UpgradeMarketPanelUI::Refresh() {
    EngineUpgradeManager* manager = EngineUpgradeManager::I();
    if (!manager || !manager->catalog || !content) return;
    const CarEngineBuild build = manager->Build();
    content->DestroyChildren();
    for (const MarketOffer& offer : manager->Offers()) {
        const ItemDef* item = manager->catalog->TryGet(offer.defId);
        if (!item) continue;
        const bool equipped = item->kind == ItemKind::Engine
                                  ? build.engineDefId == offer.defId && build.engineLevel == offer.level
                                  : HasEquipped(build, item->slotId, offer.defId, offer.level);
        // Equipped takes precedence over owned, so an offer is exactly one of equipped, owned or
        // for sale. An equipped offer therefore still shows its price, while an owned one says so
        // instead.
        const bool owned = !equipped && manager->IsOwned(offer.defId, offer.level);
        const std::string action = equipped ? "EQUIPPED" : owned ? "OWNED" : "BUY";
        const bool forSale = !equipped && !owned;
        // Gold equal to the price is enough. At a price of 500, a player with 450 sees BUY on a
        // disabled button together with the shortage note.
        const bool affordable = manager->Gold() >= offer.priceGold;
        UpgradeItemCardUI* card = NewCard(content, cardPrefab);
        if (!card) return;
        card->GetObject().name = "Offer " + offer.defId;
        card->SetEquippedVisual(equipped);
        SetActive(card->shortOfGold, forSale && !affordable);
        // The handler needs its own copy, since the click comes after this loop and the list of
        // offers may have changed by then.
        const std::string offerId = offer.offerId;
        card->Bind(ShownName(*item), fmt::format("Lvl {}", offer.level), RarityColors::Get(offer.level),
                   StatsText(*manager, offer.defId),
                   owned ? "Already Owned" : fmt::format("Price: {}", offer.priceGold), action, forSale && affordable,
                   [equipped, owned, offerId] {
                       EngineUpgradeManager* upgrades = EngineUpgradeManager::I();
                       // Both flags date from the drawing. The handler redraws nothing itself; the
                       // panel follows when the manager reports a change.
                       if (equipped || owned || !upgrades) return;
                       std::string reason;
                       if (!upgrades->TryBuy(offerId, true, reason)) Log::Warning("[DurvaneUpgrades] {}", reason);
                   });
    }
}

// Redraws at once, even if the slot is the same or the panel is hidden.
void UpgradeInventoryPanelUI::SetSlot(std::string newSlotId) {
    slotId = std::move(newSlotId);
    Refresh();
}

void UpgradeInventoryPanelUI::Refresh() {
    EngineUpgradeManager* manager = EngineUpgradeManager::I();
    if (!manager || !manager->catalog) return;
    const CarEngineBuild build = manager->Build();
    const bool engineSlot = Text::EqualsIgnoreCase(slotId, "engine");
    LocaleFontSwitcher::ApplyLocalizedText(
        header,
        engineSlot
            ? fmt::format("Slot: ENGINE | Current: {} (Lvl {})", CurrentEngineName(*manager, build), build.engineLevel)
            : fmt::format("Slot: {} | Engine Level: {}", Tr("upgrades.slot." + slotId).Resolve(), build.engineLevel));
    // An English line, if with an Arabic name in it.
    if (header) header->format.direction = TextDirection::LeftToRight;
    // The header is already written, so a panel without a list still shows the slot and the engine
    // level.
    if (!content) return;
    content->DestroyChildren();
    const std::vector<OwnedUpgradeItem> parts = manager->GetOwnedForSlot(slotId);
    SetActive(emptyNote, parts.empty());
    for (const OwnedUpgradeItem& owned : parts) {
        const ItemDef* item = manager->catalog->TryGet(owned.defId);
        if (!item) continue;
        const bool equipped = engineSlot ? build.engineDefId == owned.defId && build.engineLevel == owned.level
                                         : HasEquipped(build, slotId, owned.defId, owned.level);
        // A part needs an engine of at least its own level: with the engine at 2, a level 3 part
        // is locked and a level 2 part is not. Engines themselves are exempt.
        const bool unlocked = engineSlot || build.engineLevel >= owned.level;
        // Locked is tested first, so a fitted part above the engine's level reads LOCKED, not
        // EQUIPPED.
        const std::string action = !unlocked ? "LOCKED" : equipped ? "EQUIPPED" : "EQUIP";
        UpgradeItemCardUI* card = NewCard(content, cardPrefab);
        if (!card) return;
        card->GetObject().name = "Owned " + owned.defId;
        card->SetEquippedVisual(equipped);
        const std::string levelText =
            unlocked ? fmt::format("Lvl {}", owned.level) : fmt::format("Lvl {} [LOCKED]", owned.level);
        card->Bind(ShownName(*item), levelText, RarityColors::Get(owned.level), StatsText(*manager, owned.defId),
                   fmt::format("Owned: {}", owned.count), action, unlocked && !equipped,
                   [equipped, slot = slotId, defId = owned.defId, level = owned.level] {
                       EngineUpgradeManager* upgrades = EngineUpgradeManager::I();
                       // The slot, id and level are copies from the drawing, so a later SetSlot
                       // does not redirect this click.
                       if (equipped || !upgrades) return;
                       std::string reason;
                       if (!upgrades->Equip(slot, defId, level, reason)) Log::Warning("[DurvaneUpgrades] {}", reason);
                   });
    }
}
