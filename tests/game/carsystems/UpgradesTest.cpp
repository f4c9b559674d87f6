/*
 * Checks car upgrades from the authored tables up to a running car. A loadout travels as a
 * string-keyed table: LoadoutSnapshot reads and writes it, DurvaneParameterResolver turns it into
 * overrides with the help of the slot effects, and DurvaneRaceStartUpgrades applies those to a
 * vehicle. Market offers are computed from a config, the catalog and a given time, so they are
 * compared without a scene, while the engine and manager tests build objects on the EngineTest
 * fixture.
 */
#include "content/cars/CarTable.h"
#include "content/cars/Cars.h"
#include "engine/core/DateTime.h"
#include "engine/scene/Scene.h"
#include "game/carsystems/upgrades/DurvaneParameterResolver.h"
#include "game/carsystems/upgrades/DurvaneRaceStartUpgrades.h"
#include "game/carsystems/upgrades/EngineUpgradeManager.h"
#include "game/carsystems/upgrades/LoadoutSnapshot.h"
#include "game/carsystems/upgrades/SkarvelMarketGenerator.h"
#include "game/carsystems/upgrades/UpgradeTables.h"
#include "game/carsystems/upgrades/ui/UpgradePanelsUI.h"
#include "game/vehicle/Vehicle.h"
#include "support/EngineTest.h"
#include "support/LogWatcher.h"

namespace {

using rooms::Table;
using rooms::Value;
using rooms::Values;

// The level is a Value and not an int, so that a test can choose which integer type ends up in the
// table.
Table Slot(std::string slot, std::string part, Value level) {
    return {{"s", std::move(slot)}, {"d", std::move(part)}, {"l", std::move(level)}};
}

TEST(UpgradeCatalog, LooksIdsUpWithoutCaseAndKeepsTheFirstOfTwins) {
    SkarvelCatalogSO catalog;
    // The second item differs from the first only in case and claims another slot, so the slot
    // found below tells which twin was kept. The empty entry and the blank id must not stop the
    // lookups.
    catalog.items = {ItemDef{.kind = ItemKind::Engine, .defId = "engine_l1", .slotId = "engine", .defaultLevel = 1},
                     ItemDef{.defId = "ENGINE_L1", .slotId = "clutch"}, std::nullopt, ItemDef{.defId = " "}};
    EXPECT_TRUE(catalog.EngineExists("Engine_L1"));
    EXPECT_EQ(catalog.GetComponentSlot("engine_l1"), "engine");
    EXPECT_EQ(LogWatcher::Count("Duplicate defId in catalog: ENGINE_L1"), 1);
    EXPECT_EQ(catalog.TryGet("missing"), nullptr);

    EngineDatabaseSO engines;
    // The id is present in the list, so a null result comes from the special treatment of the
    // stock engine and not from a failed search.
    engines.engines = {std::make_shared<EngineDefinitionSO>(EngineDefinitionSO{.engineDefId = "engine_stock"})};
    EXPECT_EQ(engines.GetEngine("Engine_STOCK"), nullptr) << "the stock engine keeps the car's own";
}

TEST(UpgradeCatalog, TheAuthoredTablesHaveEverySlotAStockPartAndSixLevels) {
    const UpgradeTables tables = UpgradeTables::Load();
    ASSERT_EQ(tables.slots->validSlotIds.size(), 12u);
    for (const std::string& slot : tables.slots->validSlotIds) {
        // The engine slot is left out of the checks for a stock part and an effect profile below.
        if (slot == "engine") continue;
        const auto stock = std::ranges::count_if(
            tables.catalog->Items(), [&](const auto& item) { return item && item->IsStock() && item->slotId == slot; });
        EXPECT_EQ(stock, 1) << slot;
        const SlotEffectProfileSO* profile = tables.effects->GetProfile(slot);
        ASSERT_NE(profile, nullptr) << slot;
        // Six entries are levels 0 to 5, with level 0 for the stock part.
        EXPECT_EQ(profile->levelEffects.size(), 6u);
        // The curve condition is part of the loop's own test, so a profile without a torque curve
        // skips the loop altogether.
        for (int level = 1; level <= 5 && profile->useTorqueCurve; ++level) {
            EXPECT_GE(profile->GetTorqueCurveEffect(level).Evaluate(0.5f), 1.f) << slot << " must never halve torque";
        }
    }
}

TEST(LoadoutSnapshot, ReadsWhatItCanOfAMalformedTable) {
    // The engine level arrives as text and must still become 3. Of the five slot rows, one has an
    // empty slot, one has no part and one is no table at all, so those three are dropped. The two
    // clutch rows share a key once case is ignored, and the later one wins with its 64-bit level
    // 2.
    const Table table{{"ed", "engine_l2"},
                      {"el", "3"},
                      {"slots", Values{Slot("clutch", "clutch_l1", 1), Slot("", "ecu_l1", 1), Table{{"s", "ecu"}},
                                       Slot("CLUTCH", "clutch_l2", std::int64_t{2}), Value(5)}}};
    const LoadoutSnapshot snap = LoadoutSnapshot::FromHashtable(&table);
    EXPECT_EQ(snap.EngineLevel, 3);
    ASSERT_EQ(snap.Slots.size(), 1u);
    EXPECT_EQ(snap.Slots.at("clutch").defId, "clutch_l2");
    EXPECT_EQ(snap.Slots.at("clutch").level, 2);

    // Text that is no number gives level 0, and a string where the slot list belongs must not make
    // the read fail.
    const Table notANumber{{"el", "three"}, {"slots", "none"}};
    EXPECT_EQ(LoadoutSnapshot::FromHashtable(&notANumber).EngineLevel, 0);
    EXPECT_EQ(LoadoutSnapshot::FromHashtable(nullptr).EngineDefId, "");
}

TEST(ParameterResolver, ClampsPartsToTheEngineButCountsTheTurboAtItsOwnLevel) {
    auto profile = std::make_shared<SlotEffectProfileSO>();
    profile->Validate();
    for (int level = 1; level <= 5; ++level) {
        // Each level gets its own torque value, so the result shows which level was read: 1.1 for
        // level 1, but 1.3 for level 3. The spool rate is the same on all of them and depends on
        // the turbo being fitted.
        profile->levelEffects[level]->entries = {
            {.param = DurvaneParam::TorqueScale, .value = 1.f + 0.1f * level},
            {.param = DurvaneParam::SpoolUpRate, .value = 2.f, .requiresTurbo = true},
            {.param = DurvaneParam::DifferentialType, .value = level == 1 ? 1.5f : 2.5f}};
    }
    SlotEffectRegistrySO registry;
    registry.entries = {{"turbocharger", profile}};
    const Table table{{"ed", "engine_l1"}, {"el", 1}, {"slots", Values{Slot("turbocharger", "turbo_l3", 3)}}};
    const DurvaneOverrides o = DurvaneParameterResolver::Resolve(&table, &registry);
    EXPECT_FLOAT_EQ(o.torqueScale, 1.1f) << "level 3 is clamped to the engine's 1";
    EXPECT_FLOAT_EQ(o.spoolUpRate, 2.f) << "a turbo above level 0 is fitted";
    EXPECT_EQ(o.lsdDiffType, 2) << "1.5 rounds to the even 2";
    // Without a loadout the override flags stay off, so there is nothing to apply to the car.
    EXPECT_FALSE(DurvaneParameterResolver::Resolve(nullptr, &registry).setLsdType);
}

TEST(PartsMarket, IsTheSameWithinAPeriodAndAPeriodOfNoLengthRegeneratesWithoutFailing) {
    EXPECT_EQ(SkarvelMarketGenerator::HashText(""), 371857150);
    const UpgradeTables tables = UpgradeTables::Load();
    const DateTime now = *DateTime::FromFields({.year = 2025, .month = 3, .day = 9, .hour = 14, .minute = 5});
    const auto first = SkarvelMarketGenerator::Generate(*tables.market, *tables.catalog, now, 1234, 2);
    // The same seed one minute later must fall in the same period. 14:05 and 14:06 do so only
    // while the authored refresh time does not put a boundary between them.
    const auto again = SkarvelMarketGenerator::Generate(*tables.market, *tables.catalog, now.AddMinutes(1), 1234, 2);
    // An assertion and not an expectation, because the code below indexes into the lists.
    ASSERT_EQ(first.size(), 8u);
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].defId, again[i].defId);
        // With 2 as the last argument, engines may be offered up to level 4 but other parts only
        // up to level 2.
        EXPECT_LE(first[i].level, first[i].slotId == "engine" ? 4 : 2);
    }
    // Twelve digits and the underscore make 13 characters: 2025, 03, 09, 14 and 05 run together.
    EXPECT_EQ(first[0].offerId.substr(0, 13), "202503091405_");

    // A copy, so that the authored config keeps its refresh time.
    SkarvelMarketConfigSO noLength = *tables.market;
    noLength.refreshMinutes = 0;
    // A length of zero must give period 0 and not a division by zero.
    EXPECT_EQ(SkarvelMarketGenerator::Period(now.ticks, 0), 0);
    const auto offers = SkarvelMarketGenerator::Generate(noLength, *tables.catalog, now, 7, 0);
    ASSERT_FALSE(offers.empty());
    EXPECT_EQ(offers[0].expiresAtUtcTicks, now.ticks) << "it expires as it is made, so every check regenerates";
}

using EngineSwap = EngineTest;

TEST_F(EngineSwap, EachEngineLevelMakesEveryCarStronger) {
    for (int index = 0; index < cars::Count(); ++index) {
        Object& car = scene::Instantiate(cars::DrivingForm(index));
        auto& upgrades = *car.Get<DurvaneRaceStartUpgrades>();
        // A reference to the live engine, so that peak() sees the overrides as soon as they are
        // applied.
        const Durvane::Engine& engine = car.Get<Durvane::Vehicle>()->mEngine;
        // An upgrade may change the curve or the scale, and the product of both catches either.
        const auto peak = [&] { return engine.mTorqueCurve.Evaluate(engine.getPeakTorqueRpm()) * engine.mTorqueScale; };
        // The first value is the car's own engine, so level 1 has to beat that too. Five steps of
        // more than 5 % make level 5 over 1.27 times as strong as the engine the car came with.
        float last = peak();
        for (int level = 1; level <= 5; ++level) {
            // Built with ToHashtable, so the loadout goes through the same table form that the
            // resolver reads.
            const Table table = LoadoutSnapshot::ToHashtable(
                {.EngineDefId = fmt::format("engine_l{}", level), .EngineLevel = level, .Slots = {}});
            upgrades.ApplyOverrides(table, DurvaneParameterResolver::Resolve(&table, upgrades.effectRegistry.get()));
            EXPECT_GT(peak(), last * 1.05f) << car.name << " with engine level " << level;
            last = peak();
        }
        car.Destroy();
    }
}

class UpgradeManager : public EngineTest {};

TEST_F(UpgradeManager, WithoutADataStoreRefusesAndItsScreensStayEmpty) {
    const UpgradeTables tables = UpgradeTables::Load();
    auto& manager = scene::NewObject("Upgrades").Add<EngineUpgradeManager>();
    manager.catalog = tables.catalog;
    manager.marketConfig = tables.market;
    auto& panel = scene::NewObject("Panel").Add<UpgradeMarketPanelUI>();
    Step();
    std::string reason;
    EXPECT_FALSE(manager.TryBuy("any", true, reason));
    EXPECT_FALSE(manager.Equip("engine", "engine_l1", 1, reason));
    EXPECT_EQ(manager.Build().engineLevel, 0);
    // There is no result to compare: the check is that a refresh with nothing to show gets
    // through.
    panel.Refresh();

    // With the manager gone its global access must give null and not a stale pointer. The
    // inventory panel is then created with no manager at all, and passing the last step is its
    // check.
    manager.GetObject().Destroy();
    Step();
    EXPECT_EQ(EngineUpgradeManager::I(), nullptr);
    auto& inventory = scene::NewObject("Inventory").Add<UpgradeInventoryPanelUI>();
    inventory.SetSlot("engine");
    Step();
}

}  // namespace
