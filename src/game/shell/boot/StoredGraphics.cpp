/*
 * Restores the saved quality level and texture detail at creation, clamping both into range.
 */
#include "game/shell/boot/StoredGraphics.h"

#include "engine/render/Quality.h"
#include "game/playerdata/DataHandler.h"

namespace {

constexpr int kFullTextures = 2;

}  // namespace

void StoredGraphics::OnCreate() {
    const auto store = DataHandler::Instance();
    if (!store) return;
    Quality& quality = Quality::Current();
    quality.level = std::clamp(store->inGameData->graphicsSettings, 0, Quality::kLevels - 1);
    // The scale is reversed: stored 2 gives limit 0, stored 0 gives 2.
    quality.mipLimit = kFullTextures - std::clamp(store->inGameData->texturesSettings, 0, kFullTextures);
}
