#pragma once

#include <functional>
#include <span>

#include "net/wire/Messages.h"

namespace rooms {

class Client;

enum class VoiceState { NeverConnected, ConnectingAndJoining, Joined, Disconnecting, Disconnected };

std::string_view NameOf(VoiceState state);

/// The voice side of a room client: it talks in the room that the client is in, and nowhere else. Main thread only.
class VoiceClient {
public:
    /// A frame of another member in voice, in the order that it came; it may be late, repeated or garbage. It comes
    /// on the main thread at any time scale, also while the room's events are held back.
    std::function<void(Actor sender, std::uint16_t sequence, std::span<const std::uint8_t> frame)> onFrame;

    /// Joins voice in every room that the client enters from now on.
    bool autoConnectAndJoin = false;

    explicit VoiceClient(Client& client) : client(client) {}

    VoiceState State() const;
    bool IsJoined() const { return State() == VoiceState::Joined; }

    /// Joins voice in the current room, or in the one being joined once the client is in it. False outside both.
    bool ConnectAndJoin();
    void Disconnect();

    /// Sends one encoded frame while joined; false otherwise, or when it is larger than the server takes.
    bool Send(std::uint16_t sequence, std::span<const std::uint8_t> frame);

private:
    friend class Client;

    void OnJoinedRoom();
    void OnLeftRoom();
    void Receive(notice::Spoken& spoken);

    Client& client;
    VoiceState state = VoiceState::NeverConnected;
    bool wanted = false;  ///< asked for while the client was still joining its room
};

}  // namespace rooms
