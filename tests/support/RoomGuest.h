/*
 * Joins client and listener in one object, whose public fields hold what the callbacks reported
 * for a test to read.
 */
#pragma once

#include "net/rooms/Client.h"

/// Another player's room client, without a game around it. It notes the callbacks it gets.
class RoomGuest : public rooms::Client, public rooms::Listener {
public:
    // Oldest first, and never emptied here: "joined", "left", "owner entered", or "key changed"
    // for each changed property.
    std::vector<std::string> events;
    std::map<std::string, rooms::Listing> listings;
    // Reason of the latest failed create, join or random join; the three share this field.
    std::optional<rooms::Refusal> refusal;

    RoomGuest(std::string name, std::string serverAddress);

private:
    void OnDisconnected(rooms::DisconnectCause cause) override;
    void OnRoomListChanged(const std::vector<rooms::Listing>& changes) override;
    void OnJoinedRoom() override;
    void OnLeftRoom() override;
    void OnCreateRoomFailed(const rooms::Failure& failure) override { refusal = failure.reason; }
    void OnJoinRoomFailed(const rooms::Failure& failure) override { refusal = failure.reason; }
    void OnJoinRandomFailed(const rooms::Failure& failure) override { refusal = failure.reason; }
    void OnPlayerEntered(rooms::Player& player) override;
    void OnPlayerLeft(rooms::Player& player) override;
    void OnMasterChanged(rooms::Player& master) override;
    void OnRoomPropertiesChanged(const rooms::Table& changes) override;
};
