#pragma once

#include "net/rooms/Behaviour.h"

/// Decides who the local player is on the room service, runs quick join, and passes on the room events that a drive
/// listens to. There is one for the whole run.
class MultiplayerManager : public rooms::Behaviour {
public:
    /// Player properties.
    static constexpr const char* PROP_NAME = "PlayerName";
    static constexpr const char* PROP_LEVEL = "lvl";
    static constexpr const char* PROP_FLAG = "flag";
    static constexpr const char* PROP_ROLE = "Role";
    static constexpr const char* PROP_SCORE = "Score";

    /// Room properties.
    static constexpr const char* PROP_MAP_NAME = "MapName";
    static constexpr const char* PROP_END_TIME = "EndTime";
    static constexpr const char* PROP_GAME_STARTED = "GameStarted";

    static constexpr int PlayerReconnectTtlMs = 120'000;
    static constexpr int EmptyStartedRoomTtlMs = 300'000;

    static inline Event<> OnPlayerJoinedRoom;
    static inline Event<rooms::Player&> OnNewPlayerEnteredRoom;
    static inline Event<> OnPlayerLeftedRoom;

    std::string gameVersion = "1";
    uint8_t quickJoinMaxPlayers = 4;

    static MultiplayerManager* Instance();

    /// The current room's capacity, else that of a quick-join room.
    int MaxPlayers() const;

    void ConnectForMultiplayer();
    void DisconnectFromMultiplayer();

    /// Leaves for good: the seat is not kept.
    void LeaveRoom();

    /// Takes the nickname, and if asked the player properties, from the profile.
    void ApplyLocalIdentity(bool trySetProperties);
    static void ApplyStableUserId();

    void QuickJoinOrCreatePublicRoom(uint8_t maxPlayers);

    /// The backend's proof of the signed-in account for the room server of that name, or an empty text.
    static Task<std::string> FetchRoomTicket(std::string service);

private:
    void OnCreate() override;
    void OnStart() override;

    void OnConnected() override;
    void OnDisconnected(rooms::DisconnectCause cause) override;
    void OnJoinedLobby() override;
    void OnJoinRandomFailed(const rooms::Failure& failure) override;
    void OnCreatedRoom() override;
    void OnCreateRoomFailed(const rooms::Failure& failure) override;
    void OnJoinedRoom() override;
    void OnLeftRoom() override;
    void OnPlayerEntered(rooms::Player& player) override;

    std::string generatedName;  ///< the name of a player whose profile has none, for the whole run
};
