#pragma once

#include <deque>

#include "support/AwaitNetwork.h"
#include "support/GameDriver.h"
#include "support/RawRoomPeer.h"
#include "support/RoomGuest.h"

/// Helps a test of the game in this process to meet other players on the game's private server.
class OnlineGame {
public:
    explicit OnlineGame(GameDriver& game) : game(game) {}

    /// Taps from the main menu, or from the mode picker, to the free-roam lobby.
    void EnterLobby();

    static uint16_t ServerPort();

    /// A player who is in that lobby, or in `lobby`.
    RoomGuest& Guest(std::string name, const std::string& lobby = "Freeroam");

    /// A player who has created a room there, as the game does. An empty code makes it public.
    RoomGuest& Host(std::string name, std::string room, rooms::Value map = "City", std::string code = {},
                    uint8_t capacity = 4, const std::string& lobby = "Freeroam");
    RoomGuest& Member(std::string name, std::string room, std::string code = {});

    /// Lets `peer` take in what comes and answer the server while this waits.
    void Serve(RawRoomPeer& peer) { peers.push_back(&peer); }

    void Wait(const std::function<bool()>& condition, std::source_location where = std::source_location::current()) {
        AwaitNetwork(
            game,
            [&] {
                for (RawRoomPeer* peer : peers) peer->Pump();
                return condition();
            },
            where);
    }

private:
    GameDriver& game;
    std::deque<RoomGuest> guests;
    std::vector<RawRoomPeer*> peers;
};
