#include "game/online/MultiplayerSceneManager.h"

#include "engine/scene/ContentCatalogue.h"
#include "engine/scene/SceneLoad.h"
#include "engine/scene/Time.h"
#include "game/online/FixedViews.h"
#include "net/rooms/View.h"

namespace {

constexpr const char* kLoadSceneCall = "RPC_LoadScene";
constexpr double kProgressPerSecond = 0.1;

Ref<MultiplayerSceneManager> instance;

}  // namespace

MultiplayerSceneManager* MultiplayerSceneManager::Instance() {
    return instance;
}

void MultiplayerSceneManager::LoadMultiplayerScene(const std::string& sceneName) {
    if (!rooms::Client::Get().InRoom()) return Log::Warning("[MultiplayerSceneManager] Not in room.");
    if (isLoadingScene) return Log::Warning("[MultiplayerSceneManager] Already loading scene.");
    if (!rooms::Client::Get().IsMaster()) {
        return Log::Info("[MultiplayerSceneManager] Waiting for Master Client to send load command...");
    }
    Get<rooms::View>()->Call(kLoadSceneCall, rooms::Target::AllBuffered, sceneName);
}

void MultiplayerSceneManager::ResumeQueueWhenSceneReady(const std::string& sceneName) {
    Start(ResumeWhenReady(sceneName));
}

void MultiplayerSceneManager::OnCreate() {
    if (instance) return GetObject().Destroy();
    instance = this;
    GetObject().KeepAcrossScenes();
    GetObject()
        .Add<rooms::View>(kSceneManagerView)
        .Handle(kLoadSceneCall, *this, &MultiplayerSceneManager::RPC_LoadScene);
}

void MultiplayerSceneManager::OnLeftRoom() {
    isLoadingScene = false;
    loadRoutine.Stop();
    Log::Info("[MultiplayerSceneManager] Left room. State reset.");
}

void MultiplayerSceneManager::OnDisconnected(rooms::DisconnectCause cause) {
    isLoadingScene = false;
    Log::Info("[MultiplayerSceneManager] Disconnected ({}). State reset.", rooms::NameOf(cause));
}

void MultiplayerSceneManager::RPC_LoadScene(const rooms::Caller& caller, const std::string& sceneName) {
    if (!caller.wasMaster || !ContentCatalogue::Get().FindScene(sceneName)) {
        return Log::Warning("[MultiplayerSceneManager] Ignored a load command from player {}.", caller.actor);
    }
    if (isLoadingScene) return Log::Warning("[MultiplayerSceneManager] Already loading scene.");
    if (scene::Name() == sceneName) {
        Log::Info("[MultiplayerSceneManager] Scene already active.");
        return OnSceneLoadCompleted.Raise(sceneName);
    }
    loadRoutine.Stop();
    loadRoutine = Start(Load(sceneName));
}

Routine MultiplayerSceneManager::Load(std::string sceneName) {
    rooms::Client::Get().PauseQueue();
    isLoadingScene = true;
    Log::Info("[MultiplayerSceneManager] Starting scene load: {}", sceneName);
    OnSceneLoadStarted.Raise(sceneName);
    scene::Load(sceneName);
    while (scene::Name() != sceneName) {
        OnSceneLoadProgress.Raise(static_cast<float>(std::min(kProgressPerSecond * Time::Now(), 1.0)));
        co_await NextFrame();
    }
    Log::Info("[MultiplayerSceneManager] Scene loaded: {}", sceneName);
    isLoadingScene = false;
    OnSceneLoadCompleted.Raise(sceneName);
}

Routine MultiplayerSceneManager::ResumeWhenReady(std::string sceneName) {
    co_await NextFrame();
    co_await NextFrame();
    rooms::Client::Get().ResumeQueue();
    OnSceneLoadCompleted.Raise(sceneName);
}
