/*
 * Pictures the tire challenge from its countdown to the doubled results. Each test starts a match
 * and most wait for GO before touching the car. Wear is made by real donuts, but hit points, fuel
 * and position are also set directly where driving would take too long. The accessors fetch the
 * car and its tires afresh from the running match, so they need one to exist.
 */
#include "engine/input/InputFeed.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/carsystems/fuel/FuelSystem.h"
#include "game/modes/tires/match/GameNetworkManager.h"
#include "game/modes/tires/wear/TireService.h"
#include "tour/Tour.h"

namespace {

Object& Car() {
    return *GameNetworkManager::Instance()->car;
}

TireService& Tires() {
    return *Car().Get<TireService>();
}

void StartMatch(GameDriver& game) {
    // Allowed before the game starts, so that matching log errors during loading do not count
    // against the test.
    LogWatcher::AllowError("Found ");
    game.StartInGarage();
    game.Drive("mode.tires", "AlFurousiya");
    game.AwaitScene("AlFurousiya_ExplosiveTiresFixed");
}

void AwaitGo(GameDriver& game) {
    game.Await("GO!", [] { return GameNetworkManager::Instance()->IsRunning(); }, 10);
}

/// Circles on the handbrake until `done`.
void Donuts(GameDriver& game, const std::function<bool()>& done) {
    input::feed::KeyDown(Key::W);
    input::feed::KeyDown(Key::D);
    game.Await(
        "the tyres",
        [&] {
            // Doubling the time and cutting off the fraction gives half-second slots, with Space
            // down in the even ones. At 3.2 s the slot is 6 and Space is down; at 3.7 s it is 7
            // and Space is up.
            const bool kick = static_cast<int>(Time::Now() * 2.0) % 2 == 0;
            if (kick) {
                input::feed::KeyDown(Key::Space);
            } else {
                input::feed::KeyUp(Key::Space);
            }
            return done();
        },
        40);
    // The keys would otherwise stay down and keep the car circling through the pictures that
    // follow.
    for (Key key : {Key::W, Key::D, Key::Space}) input::feed::KeyUp(key);
}

}  // namespace

TEST_P(Tour, TireChallengeCountdown) {
    StartMatch(game);
    game.RunFor(0.8);
    Shoot("tires-countdown", 0.f);
}

TEST_P(Tour, TireChallengeWornTyresAndAPopWithItsBanner) {
    StartMatch(game);
    AwaitGo(game);
    // Worn far enough for the guide, and then to the last few hit points, so that the pops come soon.
    Donuts(game, [] { return Tires().GetRearHP().first < 80; });
    Shoot("tires-worn", 0.2);

    // Both sides get the same value, so the two pops come close together.
    Tires().rearLeftHP = Tires().rearRightHP = 2;
    Donuts(game, [] { return Tires().GetRearHP() == std::pair(0, 0); });
    Shoot("tires-pop", 0.3);
    game.RunFor(2);
    Shoot("tires-pop-instruction", 0.f);

    // As a tyre bay would, and two hit points to go on the next pair.
    Tires().ReplaceRearTiresInstant();
    Tires().rearLeftHP = Tires().rearRightHP = 2;
    // Waits for the first of the pair only, unlike the pop above, so the shot may come while the
    // other tire still has hit points.
    Donuts(game, [] { return Tires().GetRearHP().first == 0; });
    Shoot("tires-combo", 0.3);
}

TEST_P(Tour, TireChallengeTyresFitted) {
    StartMatch(game);
    AwaitGo(game);
    const Object& bay = *scene::FindObject("Tyre Area");
    game.RunFor(0.5);
    // Worn tires give the bay something to replace when the car arrives.
    Tires().rearLeftHP = Tires().rearRightHP = 10;
    // Set down 0.2 above the bay's position, so the car drops onto the ground instead of starting
    // inside it.
    Car().SetPosition(bay.Position() + math::kUp * 0.2f);
    Shoot("tires-fitted", 0.5);
}

TEST_P(Tour, TireChallengeDryTank) {
    StartMatch(game);
    AwaitGo(game);
    Car().Get<FuelSystem>()->SetLiters(0.f);
    game.AwaitSight("fuel.wait");
    Shoot("tires-fuel-empty");
}

TEST_P(Tour, TireChallengeResults) {
    StartMatch(game);
    AwaitGo(game);
    // Some wear first, so the match has something behind it when it is ended from the pause menu.
    Donuts(game, [] { return Tires().GetRearHP().first < 60; });
    game.Tap("pause").Tap("pause.end");
    game.AwaitSight("Challenge Results");
    Shoot("tires-results");
    game.Tap("Claim x2");
    game.WatchAd(true);
    Shoot("tires-results-doubled");
}
