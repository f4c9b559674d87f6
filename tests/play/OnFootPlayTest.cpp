#include <sstream>
#include <thread>

#include <gmock/gmock.h>

#include "engine/math/Vector.h"
#include "support/OnlineTrio.h"

namespace {

using namespace std::chrono_literals;

/// Real games, each in its own process, and the real server.
class OnFootPlay : public OnlineTrio {
protected:
    static void Join(GameProcess& game) {
        game.Tap("Play").Tap("online.title").Tap("Online Modes/online.freeroam").Tap("online.go");
        game.Await("sees", "no", "Online Modes").Tap("online.quick_join");
    }

    static Vec2 Place(GameProcess& game, std::string_view question, std::string_view argument = {}) {
        Vec2 place;
        std::istringstream(game.Ask(question, argument)) >> place.x >> place.y;
        return place;
    }

    /// Where another player's person shows, and the speed of its legs; nothing while nobody shows.
    static std::optional<std::pair<Vec2, float>> Avatar(GameProcess& game, std::string_view owner) {
        const std::string answer = game.Ask("avatar", owner);
        if (answer == "none") return std::nullopt;
        std::pair<Vec2, float> avatar;
        std::istringstream(answer) >> avatar.first.x >> avatar.first.y >> avatar.second;
        return avatar;
    }

    static void Key(GameProcess& game, std::string_view change, std::string_view key) {
        EXPECT_EQ(game.Ask("key", change, key), "");
    }
};

TEST_F(OnFootPlay, APlayerLeavesHisCarWalksAboutAndGetsBackInOnEveryScreen) {
    Join(ali);
    ali.Await("cars", "Ali");
    Join(badr);
    badr.Await("cars", "Ali Badr");
    ali.Await("cars", "Ali Badr").AwaitSight("Exit Car");

    // Out at walking pace with the gas held: the car stays where he left it.
    ali.Await("press", "", "Gas");
    ali.AwaitThat("the car to roll", [&] { return std::stof(ali.Ask("speed")) > 1.f; });
    ali.Tap("Exit Car").Await("onfoot", "yes").AwaitSight("Jump");
    const Vec2 parked = Place(ali, "position", "Ali");
    badr.Await("seated", "no", "Ali");
    badr.AwaitThat("Ali's person beside his car", [&] {
        const auto avatar = Avatar(badr, "Ali");
        return avatar && glm::distance(avatar->first, Place(ali, "person")) < 0.5f;
    });

    // He runs a loop and jumps; the other sees his legs go.
    Key(ali, "down", "W");
    Key(ali, "down", "Shift");
    badr.AwaitThat("Ali's person to run", [&] {
        const auto avatar = Avatar(badr, "Ali");
        return avatar && avatar->second > 3.f;
    });
    const Vec2 turnedAt = Place(ali, "person");
    Key(ali, "down", "D");
    ali.AwaitThat("Ali to run on", [&] { return glm::distance(Place(ali, "person"), turnedAt) > 4.f; });
    Key(ali, "up", "D");
    Key(ali, "down", "Space");
    Key(ali, "up", "Space");
    Key(ali, "up", "Shift");
    Key(ali, "up", "W");
    badr.AwaitThat("Ali's person where he stands", [&] {
        const auto avatar = Avatar(badr, "Ali");
        return avatar && avatar->second < 0.1f && glm::distance(avatar->first, Place(ali, "person")) < 0.3f;
    });
    for (GameProcess* game : {&ali, &badr}) EXPECT_LT(glm::distance(Place(*game, "position", "Ali"), parked), 0.3f);

    // Only his own car opens to him.
    ali.Await("beside", "", "Badr");
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(ali.Ask("sees", "Enter Car"), "no");

    // A player who comes later sees him out too, and still a while after her copy of the car settled.
    Join(dana);
    dana.Await("cars", "Ali Badr Dana").Await("seated", "no", "Ali");
    std::this_thread::sleep_for(2s);
    EXPECT_EQ(dana.Ask("seated", "Ali"), "no");
    EXPECT_NE(dana.Ask("avatar", "Ali"), "none");

    ali.Await("beside", "", "Ali").AwaitSight("Enter Car");
    Key(ali, "down", "E");
    Key(ali, "up", "E");
    ali.Await("onfoot", "no").AwaitSight("Gas");
    for (GameProcess* game : {&badr, &dana}) game->Await("seated", "yes", "Ali").Await("avatar", "none", "Ali");
    ali.Await("release", "", "Gas");
}

}  // namespace
