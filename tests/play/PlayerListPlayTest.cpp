#include <thread>

#include "support/OnlineTrio.h"

namespace {

/// Three real games in a room, seeing each other through the drive's list.
class PlayerListPlay : public OnlineTrio {
protected:
    static int ScoreOnRow(GameProcess& game, int actor) {
        return std::stoi(game.Ask("text", "Row " + std::to_string(actor) + "/Score"));
    }
};

TEST_F(PlayerListPlay, PlayersSeeWhoIsWithThemAndTheHostRemovesOne) {
    StartDrive();
    ali.Await("text", "2/4", "Room Bar/Fill");
    badr.Await("text", "2/4", "Room Bar/Fill");

    // The other car carries its driver's name; one's own carries none.
    ali.Await("nametag", "Badr", "Badr").Await("nametag", "hidden", "Ali");
    badr.Await("nametag", "Ali", "Ali").Await("nametag", "hidden", "Badr");

    EXPECT_EQ(ali.Ask("sees", "Player List"), "no");
    ali.Tap("Players - Button").AwaitSight("Row 1/Ali (Host)").AwaitSight("Row 2/Badr");
    EXPECT_EQ(ali.Ask("sees", "Row 1/online.kick"), "no");
    EXPECT_EQ(ali.Ask("sees", "Row 2/online.kick"), "yes");
    badr.Tap("Players - Button").AwaitSight("Row 1/Ali (Host)").AwaitSight("Row 2/Badr");
    EXPECT_EQ(badr.Ask("sees", "Player List/online.kick"), "no");

    // The HUD takes its car half a second after the car comes; a tap before that goes to no car.
    badr.Await("hud", "yes");
    EXPECT_EQ(ScoreOnRow(ali, 2), 0);
    badr.Await("key", "", "down\tD").Await("press", "", "Gas");
    ali.AwaitThat("Badr's score to climb on Ali's list", [&] { return ScoreOnRow(ali, 2) > 0; });
    badr.Await("release", "", "Gas").Await("key", "", "up\tD");

    JoinDunes(dana).Await("cars", "Ali Badr Dana");
    for (GameProcess* game : {&ali, &badr}) {
        game->AwaitSight("Player Banners/Dana").AwaitSight("players.joined").Await("text", "3/4", "Room Bar/Fill");
    }
    for (GameProcess* game : {&ali, &badr}) game->Await("sees", "no", "players.joined").AwaitSight("Row 3/Dana");
    dana.Await("nametag", "Ali", "Ali").Await("nametag", "Badr", "Badr");

    ali.Tap("Row 3/online.kick");
    dana.AwaitSight("Results/Continue");
    EXPECT_EQ(ali.Ask("logged", "Kicked player: Dana"), "1");
    // Dana's leaving follows the kick at once, and its banner takes the place of the kick's.
    for (GameProcess* game : {&ali, &badr}) {
        game->AwaitSight("Player Banners/Dana").AwaitSight("players.left").Await("text", "2/4", "Room Bar/Fill");
        EXPECT_EQ(game->Ask("sees", "players.removed"), "no");
        EXPECT_EQ(game->Ask("sees", "Row 3"), "no");
    }
    dana.Tap("Results/Continue").Await("scene", "Garage");
}

TEST_F(PlayerListPlay, WhenTheHostLeavesTheOthersSeeTheNewHostAndWhoLeft) {
    StartDrive();
    JoinDunes(dana).Await("cars", "Ali Badr Dana");
    badr.Tap("Players - Button").AwaitSight("Row 1/Ali (Host)").AwaitSight("Row 2/Badr");

    ali.Tap("pause").Tap("pause.end");
    for (GameProcess* game : {&badr, &dana}) {
        game->AwaitSight("Player Banners/Ali").AwaitSight("players.left").Await("text", "2/4", "Room Bar/Fill");
        game->Await("sees", "no", "Row 1");
    }
    badr.AwaitSight("Row 2/Badr (Host)").AwaitSight("Row 3/Dana");
    EXPECT_EQ(badr.Ask("sees", "Row 3/Dana (Host)"), "no");
    EXPECT_EQ(badr.Ask("master"), "yes");
    dana.Tap("Players - Button").AwaitSight("Row 2/Badr (Host)").AwaitSight("Row 3/Dana");
}

}  // namespace
