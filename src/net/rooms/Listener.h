#pragma once

#include "net/wire/Messages.h"

namespace rooms {

struct Player;

enum class DisconnectCause { ByClient, Unreachable, ConnectionLost, ProtocolError };

std::string_view NameOf(DisconnectCause cause);

/// Why the server refused to create or join a room.
struct Failure {
    Refusal reason;

    int Code() const { return static_cast<int>(reason); }
    std::string_view Message() const { return Describe(reason); }
};

/// What the room client reports, on the main thread and at any time scale. Components derive from `Behaviour`.
class Listener {
public:
    virtual ~Listener() = default;

    virtual bool IsListening() const { return true; }

    virtual void OnConnected() {}
    virtual void OnDisconnected(DisconnectCause) {}

    virtual void OnJoinedLobby() {}
    virtual void OnLeftLobby() {}

    /// The whole list after joining a lobby, then its changes.
    virtual void OnRoomListChanged(const std::vector<Listing>& /*changes*/) {}

    /// Followed by `OnJoinedRoom`.
    virtual void OnCreatedRoom() {}
    virtual void OnJoinedRoom() {}

    /// Also after a kick, and before `OnDisconnected` when the connection ends in a room.
    virtual void OnLeftRoom() {}
    virtual void OnCreateRoomFailed(const Failure&) {}
    virtual void OnJoinRoomFailed(const Failure&) {}
    virtual void OnJoinRandomFailed(const Failure&) {}

    /// These are events of the current room, which a paused queue holds back.
    virtual void OnPlayerEntered(Player&) {}
    virtual void OnPlayerLeft(Player&) {}
    virtual void OnMasterChanged(Player& /*newMaster*/) {}
    virtual void OnRoomPropertiesChanged(const Table& /*changes*/) {}
    virtual void OnPlayerPropertiesChanged(Player&, const Table& /*changes*/) {}
};

}  // namespace rooms
