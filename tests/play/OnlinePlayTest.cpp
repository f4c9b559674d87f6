#include <csignal>
#include <sstream>
#include <thread>

#include <gmock/gmock.h>

#include "engine/math/Vector.h"
#include "support/GameProcess.h"
#include "support/ServerProcess.h"

namespace {

/// Real games, each in its own process, and the real server.
class OnlinePlay : public testing::Test {
protected:
    static GameProcess& EnterLobby(GameProcess& game) {
        game.Tap("Play").Tap("online.title").Tap("Online Modes/online.freeroam").Tap("online.go");
        return game.Await("sees", "no", "Online Modes");
    }

    static void EndDrive(GameProcess& game) {
        game.Tap("pause")
            .Tap("pause.end")
            .AwaitSight("Results/Continue")
            .Tap("Results/Continue")
            .Await("scene", "Garage");
    }

    static Vec2 PositionOfCar(GameProcess& game, std::string_view owner) {
        Vec2 position;
        std::istringstream(game.Ask("position", owner)) >> position.x >> position.y;
        return position;
    }

    TempFolder folder;
    std::optional<ServerProcess> server{folder.Path()};
    uint16_t port = server->RoomsPort();
    GameProcess ali{"Ali", port};
    GameProcess badr{"Badr", port};
    GameProcess dana{"Dana", port};
};

TEST_F(OnlinePlay, FriendsMeetInAPrivateRoomAndOutlastTheirMasters) {
    EnterLobby(ali).Tap("New Room").Type("Room Name", "Dunes").Type("New Code", "Sesame");
    ali.Tap("online.map/Next").Tap("Create").AwaitSight("Waiting Room");

    EnterLobby(badr).Tap("Room List/online.join").Type("Code", "sesame").Tap("Confirm");
    badr.Await("logged", "1", "Incorrect password for room: Dunes").Type("Code", "Sesame").Tap("Confirm");
    badr.AwaitSight("Waiting Room").AwaitSight("Room Code/Sesame");
    EXPECT_EQ(badr.Ask("sees", "online.start"), "no");

    // The new master takes over the countdown, and loads the room's map rather than its own choice.
    ali.AwaitSight("Members/Badr").Tap("online.start");
    ali.Quit();
    badr.Await("scene", "Baramel_FreeRoam").Await("cars", "Badr");
    // The HUD takes its car half a second after the car comes; a tap before that goes to no car.
    badr.Await("hud", "yes").Tap("Light - Button");

    EnterLobby(dana).Tap("Room List/online.join").Type("Code", "Sesame").Tap("Confirm");
    dana.Await("scene", "Baramel_FreeRoam").Await("cars", "Badr Dana");
    badr.Await("cars", "Badr Dana");
    dana.Await("lamps", "yes", "Badr");

    const Vec2 start = PositionOfCar(badr, "Dana");
    dana.Await("press", "", "Gas");
    badr.AwaitThat("the other car to drive off",
                   [&] { return glm::distance(PositionOfCar(badr, "Dana"), start) > 10; });
    dana.Await("release", "", "Gas").Await("press", "", "Handbrake");
    badr.AwaitThat("both to agree where it is",
                   [&] { return glm::distance(PositionOfCar(badr, "Dana"), PositionOfCar(dana, "Dana")) < 1; });

    // The others see the lamps that a player switches on, and the dents of a crash that only that player's game saw.
    EXPECT_EQ(badr.Ask("lamps", "Dana"), "no");
    dana.Tap("Light - Button");
    badr.Await("lamps", "yes", "Dana");
    dana.Await("release", "", "Handbrake").Await("wall", "").Await("press", "", "Gas");
    badr.AwaitThat("the dents of the crash", [&] { return std::stoi(badr.Ask("dents", "Dana")) > 0; });
    dana.Await("release", "", "Gas");
    badr.AwaitThat("every dent", [&] { return badr.Ask("dents", "Dana") == dana.Ask("dents", "Dana"); });

    EndDrive(badr);
    dana.Await("cars", "Dana").Await("master", "yes");
    EnterLobby(badr).Tap("Room List/online.join").Type("Code", "Sesame").Tap("Confirm").Await("cars", "Badr Dana");
}

TEST_F(OnlinePlay, AQuickJoinRoomOutlastsAKilledGameAndTheGamesOutlastAKilledServer) {
    EnterLobby(ali).Tap("online.quick_join").Await("cars", "Ali");
    EnterLobby(badr).Tap("online.quick_join").Await("cars", "Ali Badr");
    EnterLobby(dana).AwaitSight("Room List/Public").Tap("Room List/online.join").Await("cars", "Ali Badr Dana");
    dana.Quit();

    badr.Kill();
    badr.Launch();
    badr.Await("cars", "Ali Badr");
    EXPECT_EQ(badr.Ask("actor"), "2");
    ali.Await("cars", "Ali Badr");
    EXPECT_EQ(badr.Ask("logged", "Starting scene load"), "0");

    const int coins = std::stoi(ali.Ask("coins"));
    server->Stop(SIGKILL);
    // Out of the room, the drive ends on its results.
    for (GameProcess* game : {&ali, &badr}) {
        game->Await("connected", "no").AwaitSight("Results/Continue").Tap("Results/Continue").Await("scene", "Garage");
    }
    EXPECT_GE(std::stoi(ali.Ask("coins")), coins);

    server.emplace(folder.Path(), 0, port);
    EnterLobby(ali).Tap("online.quick_join").Await("cars", "Ali");
    EnterLobby(badr).Tap("online.quick_join").Await("cars", "Ali Badr");
}

}  // namespace

TEST_F(OnlinePlay, PlayersSeeEachOthersLooksAndSoDoesOneWhoJoinsLate) {
    ali.AwaitSight("Play").Ask("dress", "1E90FF 2 5");
    badr.AwaitSight("Play").Ask("dress", "C8201C 7 9");
    EnterLobby(ali).Tap("New Room").Type("Room Name", "Looks").Type("New Code", "Sesame");
    ali.Tap("online.map/Next").Tap("Create").AwaitSight("Waiting Room");
    EnterLobby(badr).Tap("Room List/online.join").Type("Code", "Sesame").Tap("Confirm").AwaitSight("Waiting Room");
    ali.AwaitSight("Members/Badr").Tap("online.start");
    ali.Await("cars", "Ali Badr");
    badr.Await("cars", "Ali Badr");

    // Paint, rim, plate, lift, rim size, camber and flange.
    const std::string aliLooks = "1E90FF Custom 2 5 0.06 1.12 4 0.030";
    const std::string badrLooks = "C8201C Custom 7 9 0.06 1.12 4 0.030";
    ali.Await("looks", aliLooks, "Ali");
    badr.Await("looks", badrLooks, "Badr");
    badr.Await("looks", aliLooks, "Ali");
    ali.Await("looks", badrLooks, "Badr");
    // The stickers in the version each owner's paint wears: both paints are dark.
    badr.Await("stickers", "3:W 57:W", "Ali");
    ali.Await("stickers", "3:W 57:W", "Badr");
    // Each sees their own texts and none of the other's, though both drive the same car.
    ali.Await("texts", "2", "Ali");
    ali.Await("texts", "0", "Badr");
    badr.Await("texts", "0", "Ali");

    EnterLobby(dana).Tap("Room List/online.join").Type("Code", "Sesame").Tap("Confirm");
    dana.Await("cars", "Ali Badr Dana").Await("looks", aliLooks, "Ali").Await("looks", badrLooks, "Badr");
    dana.Await("stickers", "3:W 57:W", "Ali");
}
