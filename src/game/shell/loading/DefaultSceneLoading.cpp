/*
 * Loads the next scene behind the overlay by one of two paths. In a room, the multiplayer scene
 * manager does the work, and its events drive the bar and hide the overlay. Otherwise, or on the
 * way to the garage, a coroutine loads the scene directly, with the room client's queue paused if
 * in a room. OnDisable drops the subscriptions, however the overlay came to be hidden.
 */
#include "game/shell/loading/DefaultSceneLoading.h"

#include "engine/core/Text.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneLoad.h"
#include "engine/scene/Time.h"
#include "engine/ui/Picture.h"
#include "game/common/SceneNames.h"
#include "game/common/loading/PADLoader.h"
#include "game/online/MultiplayerManager.h"
#include "game/online/MultiplayerSceneManager.h"
#include "game/shell/session/GameManager.h"

namespace {

constexpr float kReadinessTimeout = 5.f;  ///< s

/// A direct load has no progress to report: the scene is built within one frame.
constexpr float kFillWhileBuilding = 0.6f;

}  // namespace

void DefaultSceneLoading::UpdateProgress(float progress) {
    if (loadingFillImage) {
        loadingFillImage->fillAmount = progress;
    } else if (!std::exchange(missingFillImageLogged, true)) {
        Log::Warning("[DefaultSceneLoading] loadingFillImage is NULL!");
    }
}

void DefaultSceneLoading::OnMultiplayerSceneCompleted(const std::string&) {
    GetObject().SetActive(false);
}

void DefaultSceneLoading::OnEnable() {
    // Any stored value but "en", in upper or lower case, gives the Arabic picture.
    const bool english = Text::ToLower(Preferences::GetString(LangKey)) == "en";
    for (Picture* background : LoadingBG) {
        if (background) background->sprite = english ? EnglishLoading : ArabicLoading;
    }
    if (!TryLoadForRoom()) Start(LoadDirectly(nextSceneName));
}

void DefaultSceneLoading::OnDisable() {
    MultiplayerManager::OnPlayerLeftedRoom.Remove(*this);
    if (auto* sync = MultiplayerSceneManager::Instance()) {
        sync->OnSceneLoadProgress.Remove(*this);
        sync->OnSceneLoadCompleted.Remove(*this);
    }
}

bool DefaultSceneLoading::TryLoadForRoom() {
    // Whoever goes back to the garage goes alone, even if the room has not confirmed the leave yet.
    if (!rooms::Client::Get().InRoom() || *nextSceneName == SceneNames::kGarage) return false;
    auto* sync = MultiplayerSceneManager::Instance();
    if (!sync) {
        Log::Warning(
            "[DefaultSceneLoading] MultiplayerSceneManager.Instance is NULL. Falling back to direct scene load.");
        return false;
    }
    UpdateProgress(0);
    // Subscribed before the load starts, so that no early progress or completion is missed.
    sync->OnSceneLoadProgress.Add(*this, &DefaultSceneLoading::UpdateProgress);
    sync->OnSceneLoadCompleted.Add(*this, &DefaultSceneLoading::OnMultiplayerSceneCompleted);
    // Leaving the room hides the overlay too, without waiting for the completion.
    MultiplayerManager::OnPlayerLeftedRoom.Add(*this, [this] { GetObject().SetActive(false); });
    sync->LoadMultiplayerScene(nextSceneName);
    return true;
}

// The name is taken by value because the coroutine runs on after the call that started it.
Routine DefaultSceneLoading::LoadDirectly(std::string sceneName) {
    // Remembered from before the load, since the room may be left while it runs.
    const bool inRoom = rooms::Client::Get().InRoom();
    if (inRoom) rooms::Client::Get().PauseQueue();
    UpdateProgress(kFillWhileBuilding);

    if (const auto loader = PADLoader::Instance()) {
        co_await loader->LoadScene(sceneName);
    } else {
        // The load starts once, in the capture; the predicate then just polls it.
        co_await Until([load = scene::Load(sceneName)] { return load->IsDone(); });
    }

    const bool loaded = scene::Name() == sceneName;
    if (inRoom && loaded && sceneName != SceneNames::kGarage) co_await WaitUntilReadyForRoom();
    // A failed load resumes the queue in any case; a good one does so only if it was paused above.
    if (inRoom || !loaded) rooms::Client::Get().ResumeQueue();
    GetObject().SetActive(false);
}

Routine DefaultSceneLoading::WaitUntilReadyForRoom() {
    co_await NextFrame();
    co_await NextFrame();
    // Unscaled time ends the wait after 5 s even if the game clock stands still.
    const double deadline = Time::Unscaled() + kReadinessTimeout;
    co_await Until([deadline] { return GameManager::MultiplayerSceneReady() || Time::Unscaled() >= deadline; });
    // Tested again because the wait also ends at the deadline.
    if (GameManager::MultiplayerSceneReady()) co_return;
    Log::Warning(
        "[DefaultSceneLoading] Gameplay scene did not report multiplayer readiness before direct-load queue resume "
        "timeout.");
}
