#include "game/shell/boot/PADLoader.h"

#include "engine/Application.h"
#include "engine/scene/ContentDelivery.h"
#include "engine/scene/SceneLoad.h"
#include "net/rooms/Client.h"

namespace {

constexpr float kDisclaimerTime = 3.f;  ///< s
constexpr float kSettleTime = 2.f;      ///< s

/// The notice and the spinner change little from one frame to the next: drawing them at the game's full rate would
/// only take the processor away from the loading, which goes on frame by frame.
constexpr int kBootDrawRate = 15;

/// Draws fewer frames while it lives.
class SlowDrawing {
public:
    explicit SlowDrawing(int framesPerSecond) : before(Application::DrawRate()) {
        Application::SetDrawRate(framesPerSecond);
    }
    ~SlowDrawing() { Application::SetDrawRate(before); }
    SlowDrawing(const SlowDrawing&) = delete;
    SlowDrawing& operator=(const SlowDrawing&) = delete;

private:
    int before;
};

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
    const SlowDrawing slowDrawing(kBootDrawRate);
    SetActive(DisclaimerObject, true);
    co_await Seconds(kDisclaimerTime);
    SetActive(DisclaimerObject, false);

    const Task<> initialization = ContentDelivery::Get().Initialize();
    co_await Until([&initialization] { return initialization.IsDone(); });
    co_await Seconds(kSettleTime);
    co_await LoadSceneRoutine(SplashScene);
}
