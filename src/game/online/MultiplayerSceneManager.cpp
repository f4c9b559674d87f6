/*
 * Brings the members of a room into the same scene. The master sends a buffered load command,
 * which also reaches players who join later; the others wait for it for a limited time. Each
 * client checks the command, pauses its message queue, waits for a role where the mode needs one,
 * and loads. The queue is opened again by a separate call, ResumeQueueWhenSceneReady, once the
 * scene is there. The object is kept across scenes, so its routines and its view outlast the scene
 * that is replaced.
 */
#include "game/online/MultiplayerSceneManager.h"

#include "engine/scene/SceneLoad.h"
#include "engine/scene/Time.h"
#include "game/common/DriveSession.h"
#include "game/common/loading/PADLoader.h"
#include "game/online/FixedViews.h"
#include "game/online/LobbyManager.h"
#include "game/online/MultiplayerModes.h"
#include "game/online/MultiplayerSession.h"
#include "game/online/PlayerRole.h"
#include "game/playerdata/DataHandler.h"
#include "net/rooms/View.h"

namespace {

constexpr const char* kLoadSceneCall = "RPC_LoadScene";
constexpr double kProgressPerSecond = 0.1;
constexpr double kRolePollInterval = 1;       ///< s
constexpr double kLongestWaitForMaster = 60;  ///< s
constexpr double kReadinessTimeout = 5;       ///< s

Ref<MultiplayerSceneManager> instance;

// Clears the session as well as leaving, so that the automatic rejoin does not lead back to this
// room.
void GiveUpRoom() {
    MultiplayerSession::Clear();
    rooms::Client::Get().LeaveRoom(false);
}

// Only roleplay needs a role; without a data store nothing is held back.
bool LacksRole() {
    const auto data = DataHandler::Instance();
    return data && data->currentMultiplayerMode == MultiplayerModes::Roleplay && data->playerRole == PlayerRole::None;
}

}  // namespace

MultiplayerSceneManager* MultiplayerSceneManager::Instance() {
    return instance;
}

void MultiplayerSceneManager::LoadMultiplayerScene(const std::string& sceneName) {
    if (!rooms::Client::Get().InRoom()) return Log::Warning("[MultiplayerSceneManager] Not in room.");
    if (isLoadingScene) return Log::Warning("[MultiplayerSceneManager] Already loading scene.");
    if (!rooms::Client::Get().IsMaster()) {
        awaitedScene = sceneName;
        // Drops the timer of an earlier request, so the 60 s count from the latest one.
        CancelCalls();
        CallAfter(kLongestWaitForMaster, [this] {
            // An empty name means that the command came, the room was left or this player became
            // master, so a late timer does nothing.
            if (!awaitedScene.empty()) GiveUpRoom();
        });
        return Log::Info("[MultiplayerSceneManager] Waiting for Master Client to send load command...");
    }
    // The master does not load directly but through the same command as the others, so all go
    // through the checks in RPC_LoadScene.
    Get<rooms::View>()->Call(kLoadSceneCall, rooms::Target::AllBuffered, sceneName);
}

void MultiplayerSceneManager::ResumeQueueWhenSceneReady(const std::string& sceneName) {
    Start(ResumeWhenReady(sceneName));
}

void MultiplayerSceneManager::OnCreate() {
    // A second copy has to stop here, before it would add another view under the same id.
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
    awaitedScene.clear();
    Log::Info("[MultiplayerSceneManager] Left room. State reset.");
}

// The master may go before it has sent the command that this player waits for.
void MultiplayerSceneManager::OnMasterChanged(rooms::Player& newMaster) {
    // The exchange empties the name before the call, so the pending timer finds nothing to give
    // up. This player is now master, and the call sends the command instead of waiting.
    if (newMaster.isLocal && !awaitedScene.empty()) LoadMultiplayerScene(std::exchange(awaitedScene, {}));
}

void MultiplayerSceneManager::OnDisconnected(rooms::DisconnectCause cause) {
    isLoadingScene = false;
    Log::Info("[MultiplayerSceneManager] Disconnected ({}). State reset.", rooms::NameOf(cause));
}

void MultiplayerSceneManager::RPC_LoadScene(const rooms::Caller& caller, const std::string& sceneName) {
    // Checked before anything changes: an ignored command neither loads a scene nor ends the wait
    // for a proper one.
    if (!caller.wasMaster || !LobbyManager::IsRoomScene(sceneName)) {
        return Log::Limited(Log::Level::Warning, "rooms.ignored-load", 1,
                            "[MultiplayerSceneManager] Ignored a load command from player {}.", caller.actor);
    }
    awaitedScene.clear();
    if (isLoadingScene)
        return Log::Limited(Log::Level::Warning, "rooms.load-under-way", 1,
                            "[MultiplayerSceneManager] Already loading scene.");
    // After a rejoin the buffered command arrives when its scene is already loaded, and ends here
    // without a second load.
    if (scene::Name() == sceneName) {
        Log::Info("[MultiplayerSceneManager] Scene already active.");
        return OnSceneLoadCompleted.Raise(sceneName);
    }
    // While Load waits for a role, isLoadingScene is still false and the check above lets a new
    // command pass. Stopping the old routine keeps one load at a time.
    loadRoutine.Stop();
    loadRoutine = Start(Load(sceneName));
}

Routine MultiplayerSceneManager::Load(std::string sceneName) {
    // Paused before the wait for a role, so that messages meant for the new scene are held until
    // it exists. This routine does not resume the queue itself.
    rooms::Client::Get().PauseQueue();
    while (LacksRole()) co_await Seconds(kRolePollInterval);
    isLoadingScene = true;
    Log::Info("[MultiplayerSceneManager] Starting scene load: {}", sceneName);
    OnSceneLoadStarted.Raise(sceneName);
    const Job load = PADLoader::Instance()->LoadScene(sceneName);
    // Ends when the scene is active or when the load job has stopped. A job that stopped without
    // the scene has failed, and the room is given up below.
    while (scene::Name() != sceneName && load.IsRunning()) {
        OnSceneLoadProgress.Raise(static_cast<float>(std::min(kProgressPerSecond * Time::Now(), 1.0)));
        co_await NextFrame();
    }
    if (scene::Name() == sceneName) {
        Log::Info("[MultiplayerSceneManager] Scene loaded: {}", sceneName);
    } else {
        GiveUpRoom();
    }
    isLoadingScene = false;
    OnSceneLoadCompleted.Raise(sceneName);
}

Routine MultiplayerSceneManager::ResumeWhenReady(std::string sceneName) {
    co_await NextFrame();
    co_await NextFrame();
    // Outside multiplayer nothing reports readiness, so the queue opens after the two frames.
    if (rooms::Client::Get().InRoom() || LobbyManager::isMultiplayer) {
        const double deadline = Time::Unscaled() + kReadinessTimeout;
        co_await Until([deadline] { return DriveSession::MultiplayerSceneReady() || Time::Unscaled() >= deadline; });
        if (!DriveSession::MultiplayerSceneReady()) {
            Log::Warning(
                "[MultiplayerSceneManager] Gameplay scene '{}' did not report multiplayer readiness before queue "
                "resume timeout.",
                sceneName);
        }
    }
    // Also reached when the 5 s run out: a scene that never reports ready must not hold back the
    // room's messages for good.
    rooms::Client::Get().ResumeQueue();
    OnSceneLoadCompleted.Raise(sceneName);
}
