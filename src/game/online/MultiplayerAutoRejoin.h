#pragma once

#include "net/rooms/Behaviour.h"

/// Leads a player whose game was closed during an online drive back into that room. It tries once, when it starts;
/// any time-out or refusal forgets the room and leaves the player in the garage.
class MultiplayerAutoRejoin : public rooms::Behaviour {
public:
    float connectTimeout = 8.f;   ///< s of real time
    float lobbyTimeout = 8.f;     ///< s of real time
    float roomJoinTimeout = 8.f;  ///< s of real time
    std::string lobbyName = "Solo";
    std::string rejoinMessage = "Reconnecting...";

    static bool IsAutoRejoinInProgress();

private:
    void OnStart() override;
    void OnDestroy() override;
    void OnJoinedRoom() override;
    void OnJoinRoomFailed(const rooms::Failure& failure) override;
    void OnDisconnected(rooms::DisconnectCause cause) override;

    Routine Attempt();
    void Prepare() const;
    void Abort(std::string_view reason);
    static Routine LoadRejoinedGameplayScene(std::string sceneName);

    bool attempted = false;
    bool joinFailed = false;
};
