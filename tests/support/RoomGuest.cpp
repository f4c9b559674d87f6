/*
 * Turns the room client's callbacks into short texts, in the order they come, and a list of the
 * rooms now open. The guest listens to itself, so a test only has to drive the client and read the
 * fields.
 */
#include "support/RoomGuest.h"

RoomGuest::RoomGuest(std::string name, std::string serverAddress) {
    address = std::move(serverAddress);
    gameVersion = "1";
    userId = name;
    SetNickname(std::move(name));
    AddListener(*this);
}

void RoomGuest::OnDisconnected(rooms::DisconnectCause cause) {
    events.emplace_back(rooms::NameOf(cause));
}

void RoomGuest::OnRoomListChanged(const std::vector<rooms::Listing>& changes) {
    for (const rooms::Listing& listing : changes) {
        // A removed room is stored and then erased, which also works for a name never seen before.
        listings[listing.name] = listing;
        if (listing.removed) listings.erase(listing.name);
    }
}

void RoomGuest::OnJoinedRoom() {
    // A join wipes an earlier refusal, so one that is still set came after the last join.
    refusal.reset();
    events.emplace_back("joined");
}

void RoomGuest::OnLeftRoom() {
    events.emplace_back("left");
}

void RoomGuest::OnPlayerEntered(rooms::Player& player) {
    events.push_back(player.nickname + " entered");
}

void RoomGuest::OnPlayerLeft(rooms::Player& player) {
    events.push_back(player.nickname + " left");
}

void RoomGuest::OnMasterChanged(rooms::Player& master) {
    events.push_back(master.nickname + " is master");
}

void RoomGuest::OnRoomPropertiesChanged(const rooms::Table& changes) {
    for (const auto& [key, value] : changes) events.push_back(key + " changed");
}
