#pragma once

#include <gtest/gtest.h>

#include "support/GameProcess.h"
#include "support/ServerProcess.h"
#include "support/TempFolder.h"

/// Three real games, Ali, Badr and Dana, each in a process of its own, on the real server.
class OnlineTrio : public testing::Test {
protected:
    /// From the garage to the free-roam lobby.
    static GameProcess& EnterLobby(GameProcess& game);

    /// Into the room that `StartDrive` opens, by its code.
    static GameProcess& JoinDunes(GameProcess& game);

    /// Ali opens the room Dunes, with a code, Badr joins it and Ali starts the drive; returns once both see both cars.
    void StartDrive();

    TempFolder folder;
    ServerProcess server{folder.Path()};
    GameProcess ali{"Ali", server.RoomsPort()};
    GameProcess badr{"Badr", server.RoomsPort()};
    GameProcess dana{"Dana", server.RoomsPort()};
};
