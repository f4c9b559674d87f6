/*
 * Runs one coroutine through a fixed chain: connect, enter a lobby, reclaim the seat in the
 * remembered room, load its scene. The steps up to the seat have time limits and end in Abort when
 * they fail. The room callbacks do not drive the chain; they set joinFailed or pause the message
 * queue, and act only while inProgress is set. The queue stays paused from the join until the
 * scene is there, so each way out has to resume it.
 */
#include "game/online/MultiplayerAutoRejoin.h"

#include "engine/scene/ContentCatalogue.h"
#include "engine/scene/SceneLoad.h"
#include "engine/scene/Time.h"
#include "game/common/loading/PADLoader.h"
#include "game/online/LobbyManager.h"
#include "game/online/MultiplayerManager.h"
#include "game/online/MultiplayerSceneManager.h"
#include "game/online/MultiplayerSession.h"
#include "game/playerdata/DataHandler.h"

namespace {

// Covers the scene load and the readiness wait of MultiplayerSceneManager together. If that wait
// uses its full 5 s, about 10 s are left for the load.
constexpr double kResumeTimeout = 15;  ///< s

/// Waits for the rejoined scene. It outlives the garage, which that scene replaces.
struct SceneWatcher : Referable {};

RunLocal<SceneWatcher> watcher;
RunLocal<bool> inProgress;

rooms::Client& Client() {
    return rooms::Client::Get();
}

// Ends on the condition or on the time-out without telling which, so callers test the condition
// again afterwards. Unscaled time keeps the limit in real seconds.
Wait WaitUntil(std::function<bool()> condition, double timeout) {
    return Until([condition, end = Time::Unscaled() + timeout] { return condition() || Time::Unscaled() > end; });
}

// The default scene says nothing about the map, so it counts as no scene and the map name decides:
// "OthaimAlSali" gives "OthaimAlSali_FreeRoam". With no map either, the default scene is the
// answer.
std::string RememberedScene() {
    const std::string scene = MultiplayerSession::LastSceneName();
    if (!scene.empty() && scene != MultiplayerSession::kDefaultScene) return scene;
    const std::string map = MultiplayerSession::LastMapName();
    return map.empty() ? std::string(MultiplayerSession::kDefaultScene) : map + LobbyManager::SuffixFreeRoam;
}

void HandleQueuedSceneLoaded(const std::string& pendingScene, const std::string& loadedScene) {
    // Another scene may load first; the subscription then stays in place for the awaited one.
    if (loadedScene != pendingScene) return;
    scene::OnLoaded.Remove(*watcher);
    if (auto* sync = MultiplayerSceneManager::Instance()) return sync->ResumeQueueWhenSceneReady(loadedScene);
    Client().ResumeQueue();
}

}  // namespace

bool MultiplayerAutoRejoin::IsAutoRejoinInProgress() {
    return inProgress;
}

void MultiplayerAutoRejoin::OnStart() {
    attempted = MultiplayerSession::HasFreshSession();
    if (attempted) Start(Attempt());
}

void MultiplayerAutoRejoin::OnDestroy() {
    // The loaded scene replaces the garage, so Attempt may not get to its own reset. An instance
    // that made no attempt leaves the shared flag alone.
    if (attempted) inProgress = false;
}

// The room's buffered load command comes right behind the join, and must wait until the scene is there.
void MultiplayerAutoRejoin::OnJoinedRoom() {
    if (inProgress) Client().PauseQueue();
}

void MultiplayerAutoRejoin::OnJoinRoomFailed(const rooms::Failure& failure) {
    if (!inProgress) return;
    Log::Warning("[MultiplayerAutoRejoin] Join room failed: ({}) {}", failure.Code(), failure.Message());
    joinFailed = true;
}

void MultiplayerAutoRejoin::OnDisconnected(rooms::DisconnectCause cause) {
    if (!inProgress) return;
    Log::Warning("[MultiplayerAutoRejoin] Disconnected during rejoin: {}", NameOf(cause));
    joinFailed = true;
}

Routine MultiplayerAutoRejoin::Attempt() {
    Prepare();
    if (!Client().IsConnected()) Client().Connect();
    const auto canJoinLobby = [] { return Client().State() == rooms::ClientState::Connected || Client().InLobby(); };
    // A disconnect during this wait or the next is not read from joinFailed; it shows up as a
    // time-out.
    co_await WaitUntil(canJoinLobby, connectTimeout);
    if (!canJoinLobby()) co_return Abort(Client().IsConnected() ? "master timeout" : "connect timeout");

    if (!Client().InLobby()) Client().JoinLobby(lobbyName);
    co_await WaitUntil([] { return Client().InLobby(); }, lobbyTimeout);
    if (!Client().InLobby()) co_return Abort("lobby timeout");

    const std::string sceneName = RememberedScene();
    // The assignment also wipes a failure noted in an earlier step. A scene that the game lacks
    // fails here before the seat is asked for, and a request refused at once ends the wait below
    // without running out the 8 s.
    joinFailed =
        !ContentCatalogue::Get().FindScene(sceneName) || !Client().RejoinRoom(MultiplayerSession::LastRoomName());
    co_await WaitUntil([this] { return Client().InRoom() || joinFailed; }, roomJoinTimeout);
    if (!Client().InRoom()) co_return Abort(joinFailed ? "room no longer available" : "room join timeout");

    Log::Info("[MultiplayerAutoRejoin] Rejoined room successfully — loading '{}'.", sceneName);
    LobbyManager::HideWaitPopup();
    co_await LoadRejoinedGameplayScene(sceneName);
    inProgress = false;
}

void MultiplayerAutoRejoin::Prepare() const {
    inProgress = true;
    const std::string map = MultiplayerSession::LastMapName();
    Log::Info("[MultiplayerAutoRejoin] Trying to rejoin '{}' (map '{}')...", MultiplayerSession::LastRoomName(), map);
    LobbyManager::isMultiplayer = true;
    LobbyManager::isQuickJoin = false;
    LobbyManager::isSolo = false;
    LobbyManager::isTraffic = false;
    LobbyManager::isTireChallenge = false;
    if (const auto data = DataHandler::Instance(); data && !map.empty()) data->sceneName = map;
    if (!rejoinMessage.empty()) LobbyManager::ShowWaitPopup(rejoinMessage);
    // Starts with an open queue; OnJoinedRoom pauses it again once the seat is back.
    Client().ResumeQueue();
    const auto* manager = MultiplayerManager::Instance();
    // Has to be set before Attempt connects.
    if (manager && !manager->gameVersion.empty()) Client().gameVersion = manager->gameVersion;
}

void MultiplayerAutoRejoin::Abort(std::string_view reason) {
    Log::Warning("[MultiplayerAutoRejoin] Aborted: {}. Falling back to garage UI.", reason);
    // Forgetting the session keeps the next start from trying the same room again.
    MultiplayerSession::Clear();
    LobbyManager::isMultiplayer = false;
    LobbyManager::HideWaitPopup();
    // The join may already have paused the queue.
    Client().ResumeQueue();
    inProgress = false;
}

Routine MultiplayerAutoRejoin::LoadRejoinedGameplayScene(std::string sceneName) {
    // Removing first keeps a single subscription, and adding before the load starts means that
    // even a quick load is noticed. The routine is static and owns its copy of the name, so it
    // uses no member of a component that the new scene may replace.
    scene::OnLoaded.Remove(*watcher);
    scene::OnLoaded.Add(*watcher, std::bind_front(HandleQueuedSceneLoaded, sceneName));
    if (const auto loader = PADLoader::Instance()) {
        loader->LoadScene(sceneName);
    } else {
        scene::Load(sceneName);
    }
    co_await WaitUntil([] { return !Client().IsQueuePaused(); }, kResumeTimeout);
    if (!Client().IsQueuePaused()) co_return;
    Log::Warning("[MultiplayerAutoRejoin] The scene load did not resume the queue; resuming it by time-out.");
    scene::OnLoaded.Remove(*watcher);
    Client().ResumeQueue();
}
