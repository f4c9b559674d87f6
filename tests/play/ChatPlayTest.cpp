#include <gmock/gmock.h>

#include "support/GameProcess.h"
#include "support/ServerProcess.h"

namespace {

/// Real games, each in its own process, on the real server's backend and rooms.
class ChatPlay : public testing::Test {
protected:
    static void Say(GameProcess& game, std::string_view text) { game.Type("chat.placeholder", text).Tap("Send"); }

    static GameProcess& EnterLobby(GameProcess& game) {
        game.Tap("Play").Tap("online.title").Tap("Online Modes/online.freeroam").Tap("online.go");
        return game.Await("sees", "no", "Online Modes");
    }

    TempFolder folder;
    ServerProcess server{folder.Path()};
    GameProcess salem{"سالم", server.RoomsPort(), server.BackendPort()};
    GameProcess mona{"Mona", server.RoomsPort(), server.BackendPort()};
};

TEST_F(ChatPlay, TwoPlayersTalkInTheGarageAndARoomKeepsItsChannelToItsMembers) {
    salem.AwaitSight("Chat").Tap("Chat").AwaitSight("chat.placeholder");
    Say(salem, "hello مرحبا");
    salem.Await("chat", "Me: hello مرحبا");
    // Mona's window is shut: the dot counts, and opening shows the history.
    mona.AwaitSight("Chat").Await("unread", "1");
    // The hub reads the player's name at its start, before the tests' names are given: each is known by the other's.
    mona.Tap("Chat").Await("unread", "0");
    const std::string salemName = salem.Ask("name");
    mona.Await("chat", salemName + ": hello مرحبا");
    Say(mona, "shit");  // blocked: nothing is sent
    Say(mona, "7mar");  // censored
    Say(mona, "أهلا Salem");
    const std::string monaName = mona.Ask("name");
    salem.Await("chat", fmt::format("Me: hello مرحبا | {0}: *** | {0}: أهلا Salem", monaName));

    // In a room, the room's channel; the garage's player hears none of it.
    salem.Tap("Chat Window/Close");
    EnterLobby(salem).Tap("New Room").Type("Room Name", "Dunes").Tap("online.players/Next");
    salem.Type("New Code", "7351").Tap("Create");
    salem.AwaitSight("Waiting Room").Await("logged", "1", "Room_Dunes : True");
    salem.Tap("online.start").AwaitSight("Global Chat/Chat").Tap("Global Chat/Chat");
    Say(salem, "only the room");
    salem.Await("chat", "Me: only the room");
    EXPECT_EQ(mona.Ask("unread"), "0");
    EXPECT_THAT(mona.Ask("chat"), testing::Not(testing::HasSubstr("only the room")));
}

}  // namespace
