/*
 * Prepares the game's content and then loads scenes. At start the routines run in sequence:
 * initialize the content system, refresh the catalogue, preload the listed keys and request the
 * first scene. A catalogue step that fails or times out is only a warning, while a failed
 * initialization ends the sequence. Scene loads go through `LoadSceneRoutine`, which first fetches
 * the scene's content unless it is in `downloadedScenes`. The progress methods write to whichever
 * UI parts are assigned.
 */
#include "game/common/loading/SceneLoader.h"

#include "engine/core/Format.h"
#include "engine/core/RunLocal.h"
#include "engine/platform/Assets.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/ContentDelivery.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoad.h"
#include "engine/scene/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"

namespace {

constexpr float kInitializationTimeout = 15.f;  ///< s
constexpr float kCatalogTimeout = 10.f;         ///< s

Ref<SceneLoader> instance;
RunLocal<bool> preloadComplete;

template <class T>
Wait DoneOrTimedOut(Task<T> task, double timeout = INFINITY) {
    // The task is captured by value, so the condition doesn't depend on the caller's variable. The
    // wait ends without telling which side ended it, and the caller must ask `IsDone`; an infinite
    // timeout gives a deadline that is never reached.
    return Until([task, deadline = Time::Now() + timeout] { return task.IsDone() || Time::Now() >= deadline; });
}

/// The reason, for a task that is done and has failed.
template <class T>
std::optional<std::string> FailureOf(const Task<T>& task) {
    try {
        // `Result` throws what the task failed with. An unfinished task gives no reason either, so
        // an empty answer alone doesn't mean success.
        if (task.IsDone()) task.Result();
        return std::nullopt;
    } catch (const std::exception& error) {
        return error.what();
    }
}

/// Whether a catalogue step ended well in its time; if not, says so.
template <class T>
bool SucceededOrWarn(const Task<T>& step, std::string_view warning) {
    const auto failure = FailureOf(step);
    // Both tests are needed: a task that timed out has no failure, and a failed one is done.
    if (step.IsDone() && !failure) return true;
    Log::Warning("{}", warning);
    if (failure) Log::Warning("   Error: {}", *failure);
    return false;
}

}  // namespace

SceneLoader* SceneLoader::Instance() {
    return instance;
}

bool SceneLoader::IsPreloadComplete() {
    return preloadComplete;
}

void SceneLoader::LoadScene(const std::string& key) {
    if (isLoadingScene) return Log::Warning("[SceneLoader] Already loading a scene. Ignoring request to load: {}", key);
    Start(LoadSceneRoutine(key));
}

void SceneLoader::UpdateDownloadProgress(float progress, const std::string&) {
    UpdateOverallBar(progress);
}

void SceneLoader::UpdateOverallProgress(int current, int total) {
    // A total of zero leaves the bar as it is and avoids a division by zero.
    if (loadingBarFiller && total > 0) loadingBarFiller->fillAmount = static_cast<float>(current) / total;
    if (loadingText) loadingText->SetText(fmt::format("{}/{} Assets", current, total));
}

void SceneLoader::UpdateAssetName(const std::string& assetName) {
    if (assetNameText)
        assetNameText->SetText(Tr("loading.downloading", displayNameOf ? displayNameOf(assetName) : assetName));
}

void SceneLoader::UpdateOverallBar(float progress) {
    if (loadingBarFiller) loadingBarFiller->fillAmount = progress;
    if (loadingText) loadingText->SetText(Format::Fixed(progress * 100) + "%");
}

void SceneLoader::OnCreate() {
    if (instance) return GetObject().Destroy();
    instance = this;
    GetObject().KeepAcrossScenes();
}

void SceneLoader::OnStart() {
    SetActive(loadingScreenPanel, true);
    Start(Initialize());
}

Routine SceneLoader::Initialize() {
    Log::Info("[SceneLoader] Init multi-scene loader");
    Log::Info("StreamingAssets: {}", platform::AssetPath("").string());
    Log::Info("PersistentData: {}", platform::DataFolder().string());
    Log::Info("[SceneLoader] Initializing the content system...");

    const Task<> initialization = ContentDelivery::Get().Initialize();
    co_await DoneOrTimedOut(initialization, kInitializationTimeout);
    // Checked before `FailureOf`, which would report nothing for an unfinished task.
    if (!initialization.IsDone()) {
        Log::Error("[SceneLoader] Initialization timed out after {} seconds.", kInitializationTimeout);
        Log::Error("[SceneLoader] Most often the content has not been built.");
        Log::Error("[SceneLoader] Build it with ./run, then start again.");
        co_return;
    }
    if (const auto failure = FailureOf(initialization)) {
        co_return Log::Error("[SceneLoader] Initialization failed: {}", *failure);
    }
    Log::Info("[SceneLoader] The content system is ready.");
    Log::Info("   Runtime Path: {}", platform::AssetPath("data").string());

    co_await RefreshCatalog();
    if (preloadOnStart) co_await Preload();
}

Routine SceneLoader::RefreshCatalog() {
    const auto check = ContentDelivery::Get().CheckForUpdates();
    co_await DoneOrTimedOut(check, kCatalogTimeout);
    bool ready =
        SucceededOrWarn(check, "[SceneLoader] ⚠️ Catalog check failed or timed out. Proceeding with local catalog.");
    // `Result` is read only when the check succeeded, as it would throw after a failure.
    if (ready && check.Result().empty()) {
        LogDetail("[SceneLoader] ✅ No catalog updates needed");
    } else if (ready) {
        LogDetail(fmt::format("[SceneLoader] 📦 Catalog updates found: {}", check.Result().size()));
        const Task<> update = ContentDelivery::Get().UpdateCatalogues(check.Result());
        co_await DoneOrTimedOut(update, kCatalogTimeout);
        ready = SucceededOrWarn(update, "[SceneLoader] ⚠️ Catalog update failed or timed out. Using local catalog.");
        if (ready) LogDetail("[SceneLoader] ✅ Catalogs updated successfully");
    }
    LogDetail(fmt::format("[SceneLoader] Catalog status: {}", ready ? "Updated/Ready" : "Using Local Fallback"));
}

Routine SceneLoader::Preload() {
    Log::Info("[SceneLoader] Preloading addressable scenes and cars...");
    preloadComplete = false;
    std::vector<std::string> keys = sceneKeys;
    keys.insert(keys.end(), carKeys.begin(), carKeys.end());

    // With no keys the loop below doesn't run, so a zero total is never a divisor.
    const auto total = static_cast<float>(keys.size());
    float completed = 0;
    for (const std::string& key : keys) {
        UpdateAssetName(key);
        const ContentDelivery::Download download = ContentDelivery::Get().Fetch(key);
        // With four keys, one complete and the next half fetched, the bar stands at (1 + 0.5) / 4
        // = 0.375. The frame wait in the loop's step lets the game go on meanwhile.
        for (; !download.task.IsDone(); co_await NextFrame())
            UpdateOverallBar((completed + download.progress()) / total);
        // A failed key doesn't stop the rest, and its share of the bar isn't credited: one failure
        // in four leaves `completed` at 3.
        if (FailureOf(download.task)) {
            Log::Error("Failed downloading {}", key);
        } else {
            UpdateOverallBar(++completed / total);
        }
    }

    Log::Info("[SceneLoader] ✅ All scenes and cars ready");
    preloadComplete = true;
    OnPreloadComplete.Raise();
    // `LoadScene` starts a routine and returns, so the panel is hidden without waiting for the
    // scene.
    if (!firstSceneToLoad.empty()) LoadScene(firstSceneToLoad);
    SetActive(loadingScreenPanel, false);
}

// The key is taken by value, because the caller's string may be gone when the coroutine resumes.
Routine SceneLoader::LoadSceneRoutine(std::string key) {
    isLoadingScene = true;
    Log::Info("[SceneLoader] LoadSceneRoutine called for: {}", key);
    // Only `CheckAndDownloadScene` fills this set, so a scene's first load goes through it even
    // after a preload.
    if (!downloadedScenes.contains(key)) {
        Log::Info("[SceneLoader] Scene not preloaded — downloading now: {}", key);
        co_await CheckAndDownloadScene(key);
    }

    Log::Info("[SceneLoader] Loading scene: {}", key);
    // Reached after a failed download as well; the outcome is then judged by the load's own
    // status.
    const auto load = scene::Load(key);
    co_await Until([&load] { return load->IsDone(); });
    if (load->status == SceneLoad::Status::Loaded) {
        Log::Info("✅ Scene loaded successfully: {}", key);
    } else {
        Log::Error("❌ Scene load failed {}: {}", key, load->error);
    }
    // Cleared after success and failure alike, since `LoadScene` refuses requests while it is set.
    isLoadingScene = false;
}

Routine SceneLoader::CheckAndDownloadScene(std::string key) {
    Log::Info("[SceneLoader] Checking scene '{}'", key);
    UpdateAssetName(key);
    const Task<bool> known = ContentDelivery::Get().HasKey(key);
    co_await DoneOrTimedOut(known);
    // The failure test comes first, since `Result` would throw; a lookup that failed counts as a
    // missing key.
    if (FailureOf(known) || !known.Result()) co_return Log::Error("❌ Remote catalog has NO key: {}", key);

    Log::Info("[SceneLoader] Downloading scene {} dependencies", key);
    const ContentDelivery::Download download = ContentDelivery::Get().Fetch(key);
    for (; !download.task.IsDone(); co_await NextFrame()) {
        LogDetail(fmt::format("{} download: {:.1f}%", key, download.progress() * 100));
    }
    if (const auto failure = FailureOf(download.task)) co_return Log::Error("❌ Download failed {}: {}", key, *failure);
    // Recorded after success only, so a failed download is tried again at the next load.
    downloadedScenes.insert(key);
    Log::Info("✅ Scene {} ready", key);
}

void SceneLoader::LogDetail(std::string_view message) const {
    if (showDetailedLogs) Log::Info("{}", message);
}
