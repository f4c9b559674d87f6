/*
 * Hands a scene change to the loading overlay: it records the requested scene and activates the
 * panel, whose being active also marks a load in progress.
 */
#include "game/common/loading/SceneLoadingManager.h"

#include "engine/scene/Time.h"

namespace {

Ref<SceneLoadingManager> instance;

}  // namespace

SceneLoadingManager* SceneLoadingManager::Instance() {
    return instance;
}

void SceneLoadingManager::SHowLoading(std::string sceneName) {
    // Comes before the check, so that even an ignored request returns time to normal speed.
    Time::SetScale(1);
    Log::Info("ShowLoadinggg");
    if (LoadingPanel->IsActive()) return Log::Warning("[DefaultSceneLoading] BeginLoad called but already loading!");
    // Stored first, so that the new name is in place when the overlay becomes active.
    LoadingRequest::nextSceneName = std::move(sceneName);
    LoadingPanel->SetActive(true);
}

void SceneLoadingManager::OnCreate() {
    if (instance) return GetObject().Destroy();
    instance = this;
    GetObject().KeepAcrossScenes();
}
