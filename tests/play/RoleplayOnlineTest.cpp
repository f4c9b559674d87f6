#include <sstream>
#include <thread>

#include <gmock/gmock.h>

#include "engine/math/Vector.h"
#include "support/OnlineTrio.h"

namespace {

/// Real games, each in its own process, and the real server: Ali and Dana are police, Badr a drifter.
class RoleplayOnline : public OnlineTrio {
protected:
    /// From the main menu, or from the mode picker that leaving a room goes back to.
    static GameProcess& EnterLobby(GameProcess& game) {
        if (game.Ask("sees", "Online Modes") == "no") game.Tap("Play").Tap("online.title");
        if (game.Ask("sees", "Rent Popup/Later") == "yes") game.Tap("Rent Popup/Later");
        game.Tap("Online Modes/online.roleplay").Tap("online.go");
        return game.AwaitSight("Roleplay Lobby/New Room");
    }

    static GameProcess& JoinFromTheList(GameProcess& game) {
        return game.Tap("Room: Patrol/online.join").Type("Code", "7351").Tap("Confirm").AwaitSight("Role Panel");
    }

    static Vec2 PositionOfCar(GameProcess& game, std::string_view owner) {
        Vec2 position;
        std::istringstream(game.Ask("position", owner)) >> position.x >> position.y;
        return position;
    }

    static void AwaitAlert(GameProcess& game, std::string_view text) {
        game.AwaitThat(text, [&] {
            return game.Ask("sees", "Roleplay Alert") == "yes" && game.Ask("text", "Roleplay Alert") == text;
        });
    }

    /// Ali arrests Badr, each stops his needle, and both panels close.
    void Attempt(std::string_view ali_, std::string_view badr_) {
        ali.Ask("behind", "Badr", "7");
        ali.AwaitSight("Arrest").Tap("Arrest").AwaitSight("Police Skill");
        badr.AwaitSight("Drifter Skill");
        ali.Ask("needle", ali_);
        badr.Ask("needle", badr_);
    }
};

TEST_F(RoleplayOnline, PoliceArrestDriftersOnlyWhenTheyAloneHitTheGreen) {
    // No room without a side.
    EnterLobby(ali).Tap("New Room").Type("Room Name", "Patrol").Type("New Code", "7351").Tap("Create");
    ali.AwaitSight("Role Alert");
    EXPECT_EQ(ali.Ask("sees", "Waiting Room"), "no");
    ali.Tap("Pick Police").Tap("Create").AwaitSight("Waiting Room");

    JoinFromTheList(EnterLobby(dana)).Tap("Police").Tap("Continue").AwaitSight("Waiting Room");
    // Police is full for Badr; Back leaves the room, and the waiting room opens only once he has a side.
    JoinFromTheList(EnterLobby(badr));
    EXPECT_EQ(badr.Ask("cantap", "Police"), "no");
    badr.Tap("Role Panel/Back");
    ali.AwaitThat("Badr to leave", [&] { return ali.Ask("sees", "Members/Badr") == "no"; });
    JoinFromTheList(EnterLobby(badr));
    EXPECT_EQ(badr.Ask("sees", "Waiting Room"), "no");
    badr.Tap("Drifter").Tap("Continue").AwaitSight("Waiting Room");

    ali.AwaitSight("Members/Badr").Tap("online.start");
    for (GameProcess* game : {&ali, &badr, &dana})
        game->Await("scene", "Roleplay_FreeRoam").Await("cars", "Ali Badr Dana");
    EXPECT_EQ(ali.Ask("police", "Ali"), "yes");
    EXPECT_EQ(ali.Ask("police", "Dana"), "yes");
    EXPECT_EQ(ali.Ask("police", "Badr"), "no");
    EXPECT_GT(glm::distance(PositionOfCar(ali, "Ali"), PositionOfCar(ali, "Dana")), 4.f);
    // The drivers take their seats a second after their cars come, and the HUD its car half a second after.
    for (GameProcess* game : {&ali, &badr, &dana}) game->Await("settled", "yes").Await("hud", "yes");

    // The siren and the stop order reach everybody, from Ali's car.
    ali.AwaitSight("Siren").Tap("Siren");
    badr.Await("siren", "yes", "Ali");
    dana.Await("siren", "yes", "Ali");
    ali.Tap("Stop Order");
    for (GameProcess* game : {&ali, &badr, &dana}) game->Await("loudhailer", "yes", "Ali");

    // The arrest button shows within 10 m behind Badr, and goes beyond.
    ali.Ask("behind", "Badr", "7");
    ali.AwaitSight("Arrest");
    ali.Ask("behind", "Badr", "14");
    ali.Await("sees", "no", "Arrest");

    // Only Ali hits: arrested, and Badr's held gas moves his car on no screen.
    Attempt("green", "red");
    AwaitAlert(ali, "Suspect arrested!");
    AwaitAlert(badr, "You were arrested");
    const Vec2 stopped = PositionOfCar(dana, "Badr");
    EXPECT_EQ(badr.Ask("drives"), "no");
    badr.Await("press", "", "Gas");
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_LT(glm::distance(PositionOfCar(dana, "Badr"), stopped), 1.f);
    badr.Await("release", "", "Gas");

    // Out and back in, he drives; only he hits: he gets away.
    badr.Tap("Exit Car").Await("onfoot", "yes").Tap("Enter Car").Await("onfoot", "no");
    Attempt("red", "green");
    AwaitAlert(ali, "The suspect got away");
    AwaitAlert(badr, "You got away!");
    const Vec2 free = PositionOfCar(dana, "Badr");
    badr.Await("press", "", "Gas");
    dana.AwaitThat("Badr to drive off", [&] { return glm::distance(PositionOfCar(dana, "Badr"), free) > 5.f; });
    badr.Await("release", "", "Gas").Await("press", "", "Handbrake");
    std::this_thread::sleep_for(std::chrono::seconds(2));
    badr.Await("release", "", "Handbrake");

    // Both hit: a cool-down, both panels close.
    Attempt("green", "green");
    for (GameProcess* game : {&ali, &badr}) game->Await("logged", "1", "Skill Cool Down");
    EXPECT_EQ(ali.Ask("sees", "Police Skill"), "no");
    EXPECT_EQ(badr.Ask("sees", "Drifter Skill"), "no");
    EXPECT_EQ(badr.Ask("drives"), "yes");

    // A police car close ahead warns the drifter.
    badr.Ask("behind", "Dana", "6");
    badr.AwaitSight("Police Nearby");
}

}  // namespace
