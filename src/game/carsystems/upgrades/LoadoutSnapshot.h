#pragma once

#include <map>
#include <string>

#include "game/carsystems/upgrades/UpgradeCatalog.h"
#include "net/wire/Value.h"

/// One car's engine build in the form that the race start reads and that travels to the other players.
struct LoadoutSnapshot {
    struct Part {
        std::string defId;
        int level = 0;
    };

    std::string EngineDefId;
    int EngineLevel = 0;
    std::map<std::string, Part, IgnoreCaseLess> Slots;

    /// {"ed": engine, "el": level, "slots": [{"s": slot, "d": part, "l": level}, ...]}
    static rooms::Table ToHashtable(const LoadoutSnapshot& snapshot);
    /// Reads what it can: a malformed entry is skipped, never fatal. Null reads as the empty build.
    static LoadoutSnapshot FromHashtable(const rooms::Table* table);
};
