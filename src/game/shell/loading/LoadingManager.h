#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneLoad.h"

/// Leads straight on from its own scene to another, without fetching content first.
class LoadingManager : public Component {
public:
    std::string loadingSceneName = "Gameplay";

private:
    void OnStart() override {
        Log::Info("Loading Gameplay scene from loadingmanager");
        scene::Load(loadingSceneName);
    }
};
