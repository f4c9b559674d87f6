#pragma once

#include "engine/core/RunLocal.h"
#include "engine/scene/Template.h"
#include "game/common/PlayMode.h"
#include "game/online/MyLobbyTypes.h"
#include "net/rooms/Behaviour.h"

class ModeManager;
class MultiplayerModeManager;

/// Keeps the play mode that the whole game branches on, and leads from the garage to that mode's scene or lobby.
/// It also keeps the lobby's room list, so it must stay enabled whichever panel is shown. The mode's flags are
/// `PlayMode`'s.
class LobbyManager : public rooms::Behaviour, public PlayMode {
public:
    /// The values of `BTn_MatchType`.
    enum MatchType { kSolo, kTraffic, kMultiplayer, kTireChallenge, kNajm };

    static constexpr const char* SuffixFreeRoam = "_FreeRoam";
    static constexpr const char* SuffixExplosiveTires = "_ExplosiveTiresFixed";
    static constexpr const char* SuffixNajm = "_Najm Investigation";

    /// The current room was reached by quick join.
    static inline RunLocal<bool> isQuickJoin;

    Ref<Object> freeroamRoomListContainer;
    Ref<Object> roleplayRoomListContainer;
    Template roomItemPrefab;  ///< carries a `RoomItem`
    Ref<ModeManager> modeManager;
    Ref<MultiplayerModeManager> multiplayerModeManager;

    /// The mode buttons.
    void BTn_MatchType(int val);

    /// The play button: an interstitial if one is due, then the chosen mode's scene or lobby. `prepanel` is shown
    /// when the lobby cannot be reached.
    void BTN_JoinLobby(Object* prepanel = nullptr);

    /// The play button of a mode with a scene of its own: an interstitial if one is due, then, out of the room
    /// service, that scene.
    void BTN_PlayOffline(std::string sceneName);

    void QuickJoin();

    /// Closes the wait popup when the join is refused.
    void JoinRoom(const std::string& roomName, const std::string& code = {});
    void LeaveRoom();

    /// In a room, remembers it for a rejoin and loads the scene for every member.
    static void LoadWithLoading(const std::string& sceneName);

    /// Takes the current room's map, if it names one that the game has, and loads its free-roam scene.
    static void LoadRoomMap();

    /// Whether a room may play the scene: the free-roam gateway, or the free-roam scene of a map that the game has.
    static bool IsRoomScene(std::string_view sceneName);

    static void ShowWaitPopup(std::string_view message);
    static void HideWaitPopup();

private:
    void OnEnable() override { isQuickJoin = false; }

    void OnJoinedLobby() override;
    void OnLeftLobby() override { ClearRoomList(); }
    void OnRoomListChanged(const std::vector<rooms::Listing>& changes) override;
    void OnJoinedRoom() override;
    void OnJoinRoomFailed(const rooms::Failure&) override { HideWaitPopup(); }
    void OnLeftRoom() override;
    void OnDisconnected(rooms::DisconnectCause cause) override;

    void ExecuteJoinFlow(Object* prepanel);
    Routine WaitForJoinLobby(MyLobbyTypes lobbyType, Ref<Object> fallbackPanel);
    void ShowLobby();
    void FailToJoinLobby(const std::string& warning, Object* fallbackPanel);
    Routine DisconnectThenLoad(std::string sceneName);
    Routine QuickJoinNextFrame();

    void ClearRoomList();
    void RebuildRoomListUI();

    std::map<std::string, rooms::Listing> cachedRoomList;
    bool hasRoomList = false;
    Job joinLobbyRoutine;
    Job loadSceneRoutine;
};
