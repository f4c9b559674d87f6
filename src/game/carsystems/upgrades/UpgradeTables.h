#pragma once

#include <memory>

#include "game/carsystems/upgrades/EngineDatabase.h"
#include "game/carsystems/upgrades/SkarvelMarketGenerator.h"
#include "game/carsystems/upgrades/SlotEffects.h"
#include "game/carsystems/upgrades/UpgradeCatalog.h"

/// The designer's upgrade tables, from data/upgrades. The game never changes them, so scenes share one copy.
struct UpgradeTables {
    std::shared_ptr<const SkarvelCatalogSO> catalog;
    std::shared_ptr<const EngineDatabaseSO> engines;
    std::shared_ptr<const SlotEffectRegistrySO> effects;
    std::shared_ptr<const SkarvelSlotRegistrySO> slots;
    std::shared_ptr<const SkarvelProgressionSO> progression;
    std::shared_ptr<const SkarvelMarketConfigSO> market;

    /// Throws JsonError or FileError, which name the table.
    static UpgradeTables Load();
};
