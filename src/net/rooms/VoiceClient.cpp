#include "net/rooms/VoiceClient.h"

#include "net/rooms/Client.h"

namespace rooms {

std::string_view NameOf(VoiceState state) {
    constexpr std::array kNames{"NeverConnected", "ConnectingAndJoining", "Joined", "Disconnecting", "Disconnected"};
    return kNames[static_cast<std::size_t>(state)];
}

VoiceState VoiceClient::State() const {
    // The server leaves voice together with the room.
    if (state == VoiceState::Joined && client.State() == ClientState::LeavingRoom) return VoiceState::Disconnecting;
    return state;
}

bool VoiceClient::ConnectAndJoin() {
    if (client.State() == ClientState::JoiningRoom) {
        wanted = true;
        state = VoiceState::ConnectingAndJoining;
        return true;
    }
    if (!client.SendToRoom(request::JoinVoice{})) return false;
    state = VoiceState::Joined;
    return true;
}

void VoiceClient::Disconnect() {
    wanted = false;
    if (state == VoiceState::Joined) client.SendToRoom(request::LeaveVoice{});
    if (state != VoiceState::NeverConnected) state = VoiceState::Disconnected;
}

bool VoiceClient::Send(std::uint16_t sequence, std::span<const std::uint8_t> frame) {
    if (!IsJoined() || frame.size() > kMaxVoiceFrame) return false;
    return client.SendToRoom(request::Speak{sequence, Bytes(frame.begin(), frame.end())});
}

void VoiceClient::OnJoinedRoom() {
    if (std::exchange(wanted, false) || autoConnectAndJoin) ConnectAndJoin();
}

void VoiceClient::OnLeftRoom() {
    wanted = false;
    if (state == VoiceState::Joined || state == VoiceState::ConnectingAndJoining) state = VoiceState::Disconnected;
}

void VoiceClient::Receive(notice::Spoken& spoken) {
    if (IsJoined() && onFrame && spoken.sender != client.LocalPlayer().actor) {
        onFrame(spoken.sender, spoken.sequence, spoken.frame);
    }
}

}  // namespace rooms
