#pragma once

#include "engine/core/RunLocal.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"
#include "game/common/loading/SceneLoadingManager.h"

class Picture;

/// The loading overlay. Showing it loads `nextSceneName`, for the whole room when in one; it hides itself afterwards.
class DefaultSceneLoading : public Component, public LoadingRequest {
public:
    static constexpr const char* LangKey = "lang";

    Sprite EnglishLoading;
    Sprite ArabicLoading;
    std::vector<Ref<Picture>> LoadingBG;
    Ref<Picture> loadingFillImage;

    void UpdateProgress(float progress);
    void OnMultiplayerSceneCompleted(const std::string& sceneName);

private:
    void OnEnable() override;
    void OnDisable() override;

    bool TryLoadForRoom();
    Routine LoadDirectly(std::string sceneName);
    Routine WaitUntilReadyForRoom();

    bool missingFillImageLogged = false;
};
