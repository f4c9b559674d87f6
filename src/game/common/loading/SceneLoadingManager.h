#pragma once

#include "engine/core/RunLocal.h"
#include "engine/scene/Component.h"

/// The scene that the loading overlay loads next, which the overlay (`DefaultSceneLoading`) keeps as its own.
struct LoadingRequest {
    static inline RunLocal<std::string> nextSceneName{"FreeRoam"};
};

/// The way to change between the garage and a drive: it raises the loading overlay, which does the load.
/// There is one for the whole run.
class SceneLoadingManager : public Component {
public:
    Ref<Object> LoadingPanel;  ///< carries the `DefaultSceneLoading`

    static SceneLoadingManager* Instance();

    /// Ignored while a load runs.
    void SHowLoading(std::string sceneName);

private:
    void OnCreate() override;
};
