#include <gtest/gtest.h>

#include "support/GameProcess.h"
#include "support/ServerProcess.h"

namespace {

/// Real games that talk to each other through the real server, each with the microphone that a test gives it.
class VoicePlay : public testing::Test {
protected:
    static GameProcess& EnterLobby(GameProcess& game) {
        game.Tap("Play").Tap("online.title").Tap("Online Modes/online.freeroam").Tap("online.go");
        return game.Await("sees", "no", "Online Modes");
    }

    static GameProcess& JoinDunes(GameProcess& game) {
        return EnterLobby(game).Tap("Room List/online.join").Type("Code", "Sesame").Tap("Confirm");
    }

    void StartDrive() {
        EnterLobby(ali)
            .Tap("New Room")
            .Type("Room Name", "Dunes")
            .Tap("online.players/Next")
            .Type("New Code", "Sesame");
        ali.Tap("Create").AwaitSight("Waiting Room");
        JoinDunes(badr).AwaitSight("Waiting Room");
        ali.AwaitSight("Members/Badr").Tap("online.start");
        ali.Await("cars", "Ali Badr");
        badr.Await("cars", "Ali Badr");
    }

    TempFolder folder;
    ServerProcess server{folder.Path()};
    GameProcess ali{"Ali", server.RoomsPort()};
    GameProcess badr{"Badr", server.RoomsPort()};
    GameProcess dana{"Dana", server.RoomsPort()};
};

TEST_F(VoicePlay, PlayersAreHeardOnceTheyOptInAndOneWithoutAMicrophoneStillHears) {
    StartDrive();
    for (GameProcess* game : {&ali, &badr}) game->Await("voice", "-80 muted muted");
    ali.Ask("mic", "tone");
    badr.Ask("listen");
    EXPECT_EQ(badr.Await("heard", "silence").Ask("talks"), "no");

    ali.Tap("Microphone").Await("talks", "yes").AwaitSight("Microphone/Waves");
    EXPECT_EQ(badr.Ask("heard"), "silence");
    badr.Tap("Speaker").Await("voice", "0 muted open").Await("heard", "tone");
    badr.Tap("Players - Button").AwaitSight("Row 1/Waves").AwaitSight("Speaker/Waves");

    // Badr mutes Ali alone, and lets him be heard again.
    badr.Tap("Row 1/Voice").AwaitSight("Row 1/Muted").Await("heard", "silence");
    EXPECT_EQ(badr.Ask("sees", "Row 1/Waves"), "no");
    badr.Tap("Row 1/Voice").AwaitSight("Row 1/Waves").Await("heard", "tone");

    ali.Tap("Microphone");
    EXPECT_EQ(ali.Ask("talks"), "no");
    badr.Await("heard", "silence").Await("sees", "no", "Row 1/Waves");

    // Dana has no microphone: her tap leaves it muted, with one warning, and she hears Ali all the same.
    dana.Ask("mic", "none");
    dana.Ask("listen");
    JoinDunes(dana).Await("cars", "Ali Badr Dana");
    dana.Tap("Microphone").Await("logged", "1", "No microphone was found; voice chat can only listen.");
    dana.Await("voice", "-80 muted muted").Tap("Speaker");
    ali.Tap("Microphone");
    dana.Await("heard", "tone");
    EXPECT_EQ(dana.Ask("voice"), "0 muted open");
}

TEST_F(VoicePlay, ARefusedPermissionLeavesTheMicrophoneMutedAndTheNextTapAsksAgain) {
    StartDrive();
    ali.Ask("mic", "tone");
    ali.Ask("mic", "deny");
    for (const char* asked : {"1", "2"}) {
        ali.Tap("Microphone").Await("logged", asked, "Mic permission DENIED.").AwaitSight("Microphone/Muted");
        ali.Await("voice", "-80 muted muted");
    }
}

}  // namespace
