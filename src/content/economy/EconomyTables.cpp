/*
 * Parses each table from its JSON file on the first call that asks for it, keeps it in a holder at
 * file level, and hands later callers a reference to that same table, so nothing is read until it
 * is needed.
 */
#include "content/economy/EconomyTables.h"

#include <optional>

#include "engine/core/JsonNode.h"
#include "engine/core/RunLocal.h"
#include "engine/platform/Assets.h"

namespace economy {
namespace {

RunLocal<std::shared_ptr<const LevelsScriptable>> levels;
RunLocal<std::optional<SKV::IAP::StoreCatalogue>> store;
RunLocal<std::optional<ContainerConfig>> crate;

}  // namespace

const std::shared_ptr<const LevelsScriptable>& Levels() {
    if (!*levels)
        levels = std::make_shared<const LevelsScriptable>(
            LevelsScriptable::FromJson(platform::LoadData("economy/levels.json")));
    return *levels;
}

const SKV::IAP::StoreCatalogue& Store() {
    if (!*store) store = SKV::IAP::StoreCatalogue::FromJson(platform::LoadData("economy/store.json"));
    // One star opens the holder and the other the optional, which the line above has filled by
    // now.
    return **store;
}

const ContainerConfig& Crate() {
    if (!*crate) crate = ContainerConfig::FromJson(platform::LoadData("economy/crates.json"));
    return **crate;
}

}  // namespace economy
