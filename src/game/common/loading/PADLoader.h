#pragma once

#include "game/common/SingeltonBase.h"

/// Shows the disclaimer, leads on to the splash screen, and afterwards loads any scene on request.
class PADLoader : public SingeltonBase<PADLoader> {
public:
    static constexpr const char* SplashScene = "Splash";

    Ref<Object> DisclaimerObject;
    Ref<Object> splashScreenLoading;  ///< hidden after a successful load

    /// For information only: a second load is not refused, and replaces the first.
    bool isLoadingScene = false;

    /// Pauses the room's message queue, and leaves resuming it to the new scene. The job ends with the load.
    Job LoadScene(std::string sceneName);
    Routine LoadSceneRoutine(std::string sceneName);

private:
    void OnStart() override;
    Routine Boot();
};
