/*
 * Runs the start-up sequence, from disclaimer to splash scene, and loads scenes for others. `Boot`
 * ends in the same `LoadSceneRoutine` that `LoadScene` starts as a job, so both pause the room
 * queue and both hide the splash panel on success.
 */
#include "game/common/loading/PADLoader.h"

#include <optional>

#include "engine/render/ProgramVariants.h"
#include "engine/scene/ContentDelivery.h"
#include "engine/scene/SceneLoad.h"
#include "game/common/loading/SlowDrawing.h"
#include "net/rooms/Client.h"

namespace {

constexpr float kDisclaimerTime = 3.f;  ///< s
constexpr float kSettleTime = 2.f;      ///< s

}  // namespace

Job PADLoader::LoadScene(std::string sceneName) {
    return Start(LoadSceneRoutine(std::move(sceneName)));
}

Routine PADLoader::LoadSceneRoutine(std::string sceneName) {
    isLoadingScene = true;
    rooms::Client::Get().PauseQueue();
    const auto load = scene::Load(std::move(sceneName));
    co_await Until([&load] { return load->IsDone(); });
    if (load->status == SceneLoad::Status::Loaded) {
        SetActive(splashScreenLoading, false);
    } else {
        Log::Error("[MultiplayerSceneManager] Scene load failed: {}", load->error);
    }
    isLoadingScene = false;
}

void PADLoader::OnStart() {
    Start(Boot());
}

Routine PADLoader::Boot() {
    // Lives in the coroutine's frame, so slow drawing lasts until the splash scene's load has
    // ended.
    const SlowDrawing slowDrawing;
    // The optional lets this end earlier than the frame, at the `reset` before the load.
    std::optional<render::VariantBuilding> building(std::in_place, render::VariantBuilding::Pace::Waiting);
    SetActive(DisclaimerObject, true);
    co_await RealSeconds(kDisclaimerTime);
    SetActive(DisclaimerObject, false);

    const Task<> initialization = ContentDelivery::Get().Initialize();
    co_await Until([&initialization] { return initialization.IsDone(); });
    co_await RealSeconds(kSettleTime);
    building.reset();
    co_await LoadSceneRoutine(SplashScene);
}
