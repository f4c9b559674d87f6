/*
 * Swaps the current scene for one from the catalogue, over two calls of `AdvanceLoading`. `Load`
 * only queues a request. The first call to reach it sets its progress to 0.9, and the next takes
 * it off the queue and builds the scene or fails the load. The caller follows the outcome through
 * the shared `SceneLoad` it was given.
 */
#include "engine/scene/SceneLoad.h"

#include <deque>

#include "engine/core/RunLocal.h"
#include "engine/scene/BuildScope.h"
#include "engine/scene/ContentCatalogue.h"
#include "engine/scene/World.h"

namespace scene {
namespace {

constexpr float kProgressBeforeBuild = 0.9f;

RunLocal<std::deque<std::shared_ptr<SceneLoad>>> queue;
RunLocal<std::string> currentName;

void Fail(SceneLoad& load, std::string error) {
    load.status = SceneLoad::Status::Failed;
    load.error = std::move(error);
    Log::Error("[Scene] Cannot load \"{}\": {}", load.key, load.error);
}

bool Replace(SceneLoad& load, const ContentCatalogue::SceneBuilder& build) {
    World::Get().DestroyObjects(false);
    World::Get().FreeDestroyed();
    currentName = load.key;
    {
        const BuildScope scope;
        try {
            build();
        } catch (const std::exception& exception) {
            // The scope is still open, so the half-built objects are destroyed before it closes.
            World::Get().DestroyObjects(false);
            Fail(load, exception.what());
            // True despite the failure, because the old scene is already gone.
            return true;
        }
    }
    load.progress = 1;
    load.status = SceneLoad::Status::Loaded;
    OnLoaded.Raise(load.key);
    return true;
}

}  // namespace

Event<const std::string&> OnLoaded;

std::shared_ptr<const SceneLoad> Load(std::string key) {
    return queue->emplace_back(std::make_shared<SceneLoad>(SceneLoad{.key = std::move(key)}));
}

const std::string& Name() {
    return *currentName;
}

bool AdvanceLoading() {
    if (queue->empty()) return false;
    const std::shared_ptr<SceneLoad> load = queue->front();
    if (std::exchange(load->progress, kProgressBeforeBuild) == 0) return false;

    // Off the queue before the build, so that a failed load is not tried again.
    queue->pop_front();
    const ContentCatalogue::SceneBuilder* build = ContentCatalogue::Get().FindScene(load->key);
    if (build) return Replace(*load, *build);
    Fail(*load, "there is no such scene");
    return false;
}

}  // namespace scene
