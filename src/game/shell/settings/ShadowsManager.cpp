/*
 * Turns the shadow preference and the stored quality level into one shadow mode and gives it to
 * the listed lights, at start and whenever the shadow event is raised while the component is
 * enabled.
 */
#include "game/shell/settings/ShadowsManager.h"

#include "engine/platform/Preferences.h"
#include "engine/render/Sky.h"
#include "game/common/EventHandler.h"
#include "game/playerdata/DataHandler.h"
#include "game/shell/boot/MobilePerfBootstrap.h"

bool ShadowsManager::ShadowsOn() {
    return Preferences::GetInt(MobilePerfBootstrap::kShadowsKey, 1) == 1;
}

void ShadowsManager::ShadowsUpdated() {
    MobilePerfBootstrap::ReapplyRuntimeClamps();
    const auto store = DataHandler::Instance();
    // Level 0 gets hard shadows; other levels, or no store yet, get soft ones.
    const bool soft = !store || store->inGameData->graphicsSettings != 0;
    const ShadowMode mode = !ShadowsOn() ? ShadowMode::None : soft ? ShadowMode::Soft : ShadowMode::Hard;
    for (Sky* light : sceneLights) {
        if (light) light->lighting.shadows = mode;
    }
}

void ShadowsManager::OnEnable() {
    EventHandler::OnShadowsUpdated.Add(*this, &ShadowsManager::ShadowsUpdated);
}

void ShadowsManager::OnDisable() {
    EventHandler::OnShadowsUpdated.Remove(*this);
}
