#pragma once

#include <memory>

#include "game/economy/crates/ContainerConfig.h"
#include "game/economy/levels/LevelsScriptable.h"
#include "game/economy/store/IAPItemData.h"

/// The economy's tables from data/economy, each read once.
namespace economy {

const std::shared_ptr<const LevelsScriptable>& Levels();
const SKV::IAP::StoreCatalogue& Store();
const ContainerConfig& Crate();

}  // namespace economy
