#include <gmock/gmock.h>

#include "engine/input/InputFeed.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/modes/tires/match/GameNetworkManager.h"
#include "game/modes/tires/scoring/Scoreboard.h"
#include "game/modes/tires/wear/TireService.h"
#include "game/playerdata/SavedData.h"
#include "game/vehicle/Vehicle.h"
#include "support/GameDriver.h"
#include "support/LogWatcher.h"

namespace {

GameNetworkManager& Match() {
    return *GameNetworkManager::Instance();
}

TireService& Tires() {
    return *Match().car->Get<TireService>();
}

/// From the main menu to the countdown of a match on `map`.
void StartMatch(GameDriver& game, std::string_view map = "AlFurousiya") {
    // The challenge's HUD names the player at error level when it is set up.
    LogWatcher::AllowError("Found ");
    game.StartInGarage();
    game.Drive("mode.tires", map);
    game.AwaitScene(std::string(map) + "_ExplosiveTiresFixed");
}

void AwaitGo(GameDriver& game) {
    game.Await("GO!", [] { return Match().IsRunning(); }, 10);
}

/// Circles on the pad with the gas held, kicking the tail out with the handbrake twice a second.
void Donuts(GameDriver& game, double seconds) {
    input::feed::KeyDown(Key::W);
    input::feed::KeyDown(Key::D);
    for (double t = 0.0; t < seconds; t += 0.5) {
        input::feed::KeyDown(Key::Space);
        game.RunFor(0.1);
        input::feed::KeyUp(Key::Space);
        game.RunFor(0.4);
    }
}

void ReleaseKeys() {
    for (Key key : {Key::W, Key::D, Key::Space}) input::feed::KeyUp(key);
}

TEST(TireChallenge, Explore) {
    GameDriver game;
    StartMatch(game);
    game.RunFor(1.0);
    game.Screenshot("tires-countdown");
    AwaitGo(game);
    game.RunFor(0.3);
    game.Screenshot("tires-go");
    const double start = Time::Now();
    double firstPop = 0;
    for (int i = 0; i < 120 && Scoreboard::GetMyTires() < 2; ++i) {
        Donuts(game, 1.0);
        const auto [l, r] = Tires().GetRearHP();
        std::printf("t=%.1f hp=%d,%d score=%d tires=%d speed=%.1f\n", Time::Now() - start, l, r,
                    Scoreboard::GetMyScore(), Scoreboard::GetMyTires(), Match().car->Get<Durvane::Vehicle>()->getKMHSpeed());
        if (!firstPop && Scoreboard::GetMyTires() > 0) {
            firstPop = Time::Now() - start;
            game.Screenshot("tires-pop");
        }
    }
    ReleaseKeys();
    game.RunFor(1.0);
    game.Screenshot("tires-popped");
    game.RunFor(300.0);
    game.Screenshot("tires-results");
    std::printf("first pop after %.1f s\n", firstPop);
}

}  // namespace
