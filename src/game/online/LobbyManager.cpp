/*
 * Takes the player from the mode buttons to a scene, either offline or by way of a lobby and its
 * rooms. BTn_MatchType sets the mode flags that ExecuteJoinFlow branches on, so it has to come
 * before BTN_JoinLobby. Connecting, changing lobby and leaving run as routines, which send a
 * request and wait, up to a time limit, for the client's state to change. The client's callbacks
 * keep cachedRoomList up to date, and the visible rows are rebuilt from it.
 */
#include "game/online/LobbyManager.h"

#include "engine/core/Format.h"
#include "engine/core/Guid.h"
#include "engine/scene/ContentCatalogue.h"
#include "engine/scene/Time.h"
#include "game/common/EventHandler.h"
#include "game/common/loading/SceneLoadingManager.h"
#include "game/common/popups/AlertManager.h"
#include "game/online/ModeManager.h"
#include "game/online/MultiplayerAutoRejoin.h"
#include "game/online/MultiplayerManager.h"
#include "game/online/MultiplayerModes.h"
#include "game/online/MultiplayerSession.h"
#include "game/online/lobby/MultiplayerModeManager.h"
#include "game/online/lobby/RoomCreator.h"
#include "game/online/lobby/RoomItem.h"
#include "game/playerdata/DataHandler.h"
#include "game/services/ads/AdMobManager.h"

namespace {

using rooms::ClientState;

constexpr double kConnectTimeout = 15;      ///< s
constexpr double kLobbyJoinTimeout = 30;    ///< s
constexpr double kLeaveLobbyTimeout = 10;   ///< s
constexpr double kLeaveRoomTimeout = 10;    ///< s
constexpr double kDisconnectTimeout = 5;    ///< s
constexpr double kQuickLeaveTimeout = 2.5;  ///< s
constexpr uint8_t kQuickJoinCapacity = 4;

rooms::Client& Client() {
    return rooms::Client::Get();
}

std::string ChosenMap() {
    const auto data = DataHandler::Instance();
    return data ? data->sceneName : "";
}

bool IsRoleplayChosen() {
    const auto data = DataHandler::Instance();
    return data && data->currentMultiplayerMode == MultiplayerModes::Roleplay;
}

void ShowModePicker() {
    EventHandler::OnShowMultiplayerPanel.Raise();
}

/// Ends when the condition holds or `timeout` seconds of game time have passed; the caller looks which.
Wait WaitUntil(std::function<bool()> condition, double timeout) {
    // The deadline is fixed when the wait is made: one begun at 100 s with a timeout of 15 ends at
    // 115 s at the latest.
    return Until([condition, deadline = Time::Now() + timeout] { return condition() || Time::Now() >= deadline; });
}

bool IsOutOfRoom() {
    return !Client().InRoom();
}

bool IsOutOfLobby() {
    return !Client().InLobby();
}

bool IsDisconnected() {
    return !Client().IsConnected();
}

// Being in a lobby counts, even the wrong one; WaitForJoinLobby leaves that one itself.
bool CanJoinLobby() {
    return Client().State() == ClientState::Connected || Client().InLobby();
}

/// Brings the client, from whatever state it is in, to where it can ask for a lobby. That may fail.
Routine ReachServer() {
    // Each branch starts whatever the current state needs, and the wait at the end is common to
    // all of them. No result comes back, so the caller has to test CanJoinLobby again.
    if (Client().State() == ClientState::InRoom) {
        Log::Info("WaitForJoinLobby: leaving room before joining lobby.");
        Client().LeaveRoom(false);
        co_await WaitUntil(IsOutOfRoom, kLeaveRoomTimeout);
    } else if (Client().State() == ClientState::JoiningLobby) {
        Log::Info("WaitForJoinLobby: JoiningLobby in progress, waiting for it to resolve.");
    } else if (!CanJoinLobby()) {
        if (Client().IsConnected()) {
            Log::Warning("WaitForJoinLobby: stuck in {}, forcing clean reconnect.", NameOf(Client().State()));
            // The old connection has to be down before Connect is called below, hence the wait.
            Client().Disconnect();
            co_await WaitUntil(IsDisconnected, kDisconnectTimeout);
        }
        Client().userId = Guid::New().ToString();
        Client().Connect();
    }
    co_await WaitUntil(CanJoinLobby, kConnectTimeout);
}

}  // namespace

// At most one flag ends up set. A value out of range clears them all, and ExecuteJoinFlow then
// does nothing.
void LobbyManager::BTn_MatchType(int val) {
    isSolo = val == kSolo;
    isTraffic = val == kTraffic;
    isMultiplayer = val == kMultiplayer;
    isTireChallenge = val == kTireChallenge;
    isNajmMode = val == kNajm;
    if (val < kSolo || val > kNajm) Log::Warning("BTn_MatchType: invalid value {}.", val);
    // The other modes have no use for a room list or a saved session, so both go at once.
    if (isMultiplayer) return;
    ClearRoomList();
    MultiplayerSession::Clear();
}

// Both routines are stopped first, so that a second press does not leave two flows running against
// the same client. With an interstitial available, the flow waits for its callback.
void LobbyManager::BTN_JoinLobby(Object* prepanel) {
    joinLobbyRoutine.Stop();
    loadSceneRoutine.Stop();
    const auto ads = SKV::Ads::AdMobManager::Instance();
    if (!ads || !ads->IsInterstitialAvailable()) return ExecuteJoinFlow(prepanel);
    // The lobby or the panel may be gone by the time the ad calls back, so both are held as Ref
    // and the lobby is tested.
    ads->ShowInterstitial([self = Ref(*this), panel = Ref<Object>(prepanel)] {
        if (self) self->ExecuteJoinFlow(panel);
    });
}

void LobbyManager::BTN_PlayOffline(std::string sceneName) {
    joinLobbyRoutine.Stop();
    loadSceneRoutine.Stop();
    const auto ads = SKV::Ads::AdMobManager::Instance();
    if (!ads || !ads->IsInterstitialAvailable()) {
        // The routine is kept in loadSceneRoutine so that a later press can stop it.
        loadSceneRoutine = Start(DisconnectThenLoad(std::move(sceneName)));
        return;
    }
    ads->ShowInterstitial([self = Ref(*this), sceneName = std::move(sceneName)] {
        if (self) self->loadSceneRoutine = self->Start(self->DisconnectThenLoad(sceneName));
    });
}

void LobbyManager::QuickJoin() {
    if (!isMultiplayer) return Log::Warning("QuickJoin ignored: not in Multiplayer mode.");
    joinLobbyRoutine.Stop();
    joinLobbyRoutine = Start(QuickJoinNextFrame());
}

// A request that was sent returns early and leaves the wait popup up; each refusal falls through
// to the end and hides it.
void LobbyManager::JoinRoom(const std::string& roomName, const std::string& code) {
    if (!isMultiplayer) {
        Log::Warning("JoinRoom ignored: not in Multiplayer mode.");
    } else if (!Client().IsConnected()) {
        Log::Warning("JoinRoom ignored: not connected to the room service.");
    } else if (Client().JoinRoom(roomName, code)) {
        isQuickJoin = false;
        return Log::Info("LobbyManager: joining room '{}'.", roomName);
    }
    HideWaitPopup();
}

void LobbyManager::LeaveRoom() {
    MultiplayerSession::Clear();
    Client().LeaveRoom(true);
    ShowModePicker();
}

void LobbyManager::LoadWithLoading(const std::string& sceneName) {
    // The session is saved before the load begins, while the room and its name are still at hand.
    if (isMultiplayer && Client().InRoom())
        MultiplayerSession::Save(Client().CurrentRoom()->name, ChosenMap(), sceneName);
    if (auto* overlay = SceneLoadingManager::Instance()) return overlay->SHowLoading(sceneName);
    Log::Warning("LoadWithLoading: SceneLoadingManager not found — cannot load '{}'.", sceneName);
}

void LobbyManager::LoadRoomMap() {
    const rooms::Room* room = Client().CurrentRoom();
    const auto* map = room ? room->Property<std::string>(MultiplayerManager::PROP_MAP_NAME) : nullptr;
    const auto data = DataHandler::Instance();
    // The room's map replaces the player's choice only if the catalogue has its free-roam scene. A
    // missing or unknown name leaves the chosen map in place, so the load below does not depend on
    // what the room says.
    if (data && map && ContentCatalogue::Get().FindScene(*map + SuffixFreeRoam)) data->sceneName = *map;
    LoadWithLoading(ChosenMap() + SuffixFreeRoam);
}

bool LobbyManager::IsRoomScene(std::string_view sceneName) {
    // The default scene passes by name alone; others need both the suffix and an entry in the
    // catalogue.
    if (sceneName == MultiplayerSession::kDefaultScene) return true;
    return sceneName.ends_with(SuffixFreeRoam) && ContentCatalogue::Get().FindScene(sceneName);
}

void LobbyManager::ShowWaitPopup(std::string_view message) {
    if (auto* alerts = AlertManager::Instance()) alerts->AlertWaitPopup(message);
}

void LobbyManager::HideWaitPopup() {
    if (auto* alerts = AlertManager::Instance()) alerts->HideWaitPopup();
}

void LobbyManager::OnJoinedLobby() {
    ClearRoomList();
    // Set after ClearRoomList, which resets it. WaitForJoinLobby reads it to tell whether the list
    // it would show is still being kept.
    hasRoomList = isMultiplayer;
}

void LobbyManager::OnRoomListChanged(const std::vector<rooms::Listing>& changes) {
    if (!isMultiplayer) return;
    // The listings are changes, not the whole list: a removed room is erased, a new or altered one
    // overwrites its entry, and rooms not mentioned stay.
    for (const rooms::Listing& listing : changes) {
        if (listing.removed) {
            cachedRoomList.erase(listing.name);
        } else {
            cachedRoomList[listing.name] = listing;
        }
    }
    RebuildRoomListUI();
}

void LobbyManager::OnJoinedRoom() {
    Log::Info("LobbyManager: joined a room.");
}

void LobbyManager::OnLeftRoom() {
    Log::Info("LobbyManager: left the room.");
    ClearRoomList();
    if (isMultiplayer) ShowModePicker();
}

void LobbyManager::OnDisconnected(rooms::DisconnectCause cause) {
    Log::Info("LobbyManager: disconnected — {}.", NameOf(cause));
    ClearRoomList();
    // No answer will come to a request of the lobby's panels. The two routines end by themselves.
    if (!isMultiplayer || joinLobbyRoutine.IsRunning() || MultiplayerAutoRejoin::IsAutoRejoinInProgress()) return;
    HideWaitPopup();
    // The picker is raised only where a RoomCreator exists in the scene.
    if (scene::Find<RoomCreator>()) ShowModePicker();
}

// Solo and traffic share the free-roam scene of the chosen map. The offline modes all go through
// DisconnectThenLoad, and multiplayer alone goes on to a lobby.
void LobbyManager::ExecuteJoinFlow(Object* prepanel) {
    if (isSolo || isTraffic) {
        loadSceneRoutine = Start(DisconnectThenLoad(ChosenMap() + SuffixFreeRoam));
    } else if (isTireChallenge) {
        loadSceneRoutine = Start(DisconnectThenLoad(ChosenMap() + SuffixExplosiveTires));
    } else if (isMultiplayer) {
        const auto lobby = IsRoleplayChosen() ? MyLobbyTypes::Roleplay : MyLobbyTypes::Freeroam;
        joinLobbyRoutine = Start(WaitForJoinLobby(lobby, prepanel));
        if (multiplayerModeManager) multiplayerModeManager->DisableModesSelectionPanel();
    } else if (isNajmMode) {
        loadSceneRoutine = Start(DisconnectThenLoad(ChosenMap() + SuffixNajm));
    }
}

// Runs in up to three waits: reach the server, leave a wrong lobby, join the right one. The state
// is tested after the waits for the server and for the join, because a wait also ends on its
// timeout. The panel is a Ref taken by value, as it may be destroyed while the routine is
// suspended.
Routine LobbyManager::WaitForJoinLobby(MyLobbyTypes lobbyType, Ref<Object> fallbackPanel) {
    ShowWaitPopup("Connecting with Server...");
    co_await ReachServer();
    if (!CanJoinLobby()) {
        co_return FailToJoinLobby(fmt::format("WaitForJoinLobby: connection timeout. IsConnected={}, State={}",
                                              Format::Bool(Client().IsConnected()), NameOf(Client().State())),
                                  fallbackPanel);
    }

    // The name is compared as well, since the client may be in the other mode's lobby.
    const auto isInTarget = [lobbyType] { return Client().InLobby() && Client().LobbyName() == NameOf(lobbyType); };
    if (Client().InLobby() && !isInTarget()) {
        Client().LeaveLobby();
        co_await WaitUntil(IsOutOfLobby, kLeaveLobbyTimeout);
    }
    // After a visit to another mode the client may still be in the lobby, but without its room list.
    if (isInTarget() && hasRoomList) co_return ShowLobby();
    ShowWaitPopup("Joining Lobby...");
    Client().JoinLobby(NameOf(lobbyType));
    co_await WaitUntil(isInTarget, kLobbyJoinTimeout);
    if (isInTarget()) co_return ShowLobby();
    FailToJoinLobby(fmt::format("WaitForJoinLobby: JoinLobby timeout. State={}", NameOf(Client().State())),
                    fallbackPanel);
}

void LobbyManager::ShowLobby() {
    HideWaitPopup();
    if (!modeManager) return;
    modeManager->ShowMultiplayer();
    // Hidden after ShowMultiplayer, so that it stays hidden whatever that call shows.
    SetActive(modeManager->multiplayerModeSelectionPanel, false);
}

// Brings back the panel that the join was started from, so that the player can try again.
void LobbyManager::FailToJoinLobby(const std::string& warning, Object* fallbackPanel) {
    Log::Warning("{}", warning);
    HideWaitPopup();
    SetActive(fallbackPanel, true);
    if (modeManager) SetActive(modeManager->modeSelectionPanel, false);
}

// Leaves from the inside out: the room, the lobby, then the connection. Each wait is limited to
// 2.5 s, so the scene loads after about 7.5 s at worst, even if the service never answers. The
// name is taken by value because it has to outlive the waits.
Routine LobbyManager::DisconnectThenLoad(std::string sceneName) {
    MultiplayerSession::Clear();
    if (Client().LeaveRoom(true)) co_await WaitUntil(IsOutOfRoom, kQuickLeaveTimeout);
    if (Client().LeaveLobby()) co_await WaitUntil(IsOutOfLobby, kQuickLeaveTimeout);
    Client().Disconnect();
    co_await WaitUntil(IsDisconnected, kQuickLeaveTimeout);
    ClearRoomList();
    LoadWithLoading(sceneName);
}

// The flag is set at once, but the manager is looked up a frame later, just before it is used.
Routine LobbyManager::QuickJoinNextFrame() {
    isQuickJoin = true;
    co_await NextFrame();
    auto* manager = MultiplayerManager::Instance();
    if (!manager) co_return Log::Error("LobbyManager: MultiplayerManager not found for QuickJoin.");
    manager->QuickJoinOrCreatePublicRoom(kQuickJoinCapacity);
}

void LobbyManager::ClearRoomList() {
    cachedRoomList.clear();
    hasRoomList = false;
    // Rebuilding from the empty cache takes the old rows off the screen.
    RebuildRoomListUI();
}

void LobbyManager::RebuildRoomListUI() {
    Object* container = IsRoleplayChosen() ? roleplayRoomListContainer : freeroamRoomListContainer;
    if (!container || !roomItemPrefab) return;
    container->DestroyChildren();
    for (const auto& [name, listing] : cachedRoomList) {
        // Hidden and closed rooms stay in the cache and are skipped only here, so the cache still
        // mirrors the lobby's listings.
        if (!listing.visible || !listing.open) continue;
        Object& row = scene::Instantiate(roomItemPrefab, *container);
        row.name = "Room: " + name;
        row.Get<RoomItem>()->SetRoomInfo(listing);
    }
}
