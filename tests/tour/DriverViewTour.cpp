/*
 * Pictures the drive's display and its cameras, the replay's views and the drone. The helpers
 * share the pressed state of the controls: what one of them holds down stays down until something
 * releases it.
 */
#include "game/shell/session/GameManager.h"
#include "game/vehicle/Vehicle.h"
#include "tour/Tour.h"

namespace {

void StartDrive(GameDriver& game) {
    game.StartInGarage();
    game.Drive("mode.solo", "AlFurousiya");
    game.AwaitSight("Gas");
}

// Gas is still held on return, so the car goes on accelerating unless the caller releases it.
void SpeedUp(GameDriver& game, float kmh) {
    const auto* car = GameManager::Instance()->car->Get<Durvane::Vehicle>();
    game.Press("Gas").Await("speed", [&] { return car->getKMHSpeed() > kmh; });
}

void Flick(GameDriver& game) {
    game.Press("Steer Left").Press("Handbrake").RunFor(0.5);
    game.Release("Handbrake").Release("Steer Left").RunFor(0.2);
}

}  // namespace

TEST_P(Tour, HudAndCameraStages) {
    StartDrive(game);
    Shoot("hud-start");
    SpeedUp(game, 60.f);
    for (const char* stage : {"chill", "follow", "look-at", "interior", "dashboard", "free", "drift"}) {
        // The tap comes before the picture, so the view at the start is not in this list. The
        // replay's loop below shoots first, and its first name is the view it opens with.
        game.Tap("Camera");
        Shoot(std::string("camera-") + stage);
    }
    Flick(game);
    Shoot("hud-drift", 0.1);
}

TEST_P(Tour, ReplayViews) {
    StartDrive(game);
    SpeedUp(game, 80.f);
    game.Release("Gas").RunFor(30);
    game.Tap("Replay").Tap("Play Pause").RunFor(2);
    for (const char* view : {"chase", "orbit", "trackside", "tire", "top", "side"}) {
        Shoot(std::string("replay-") + view, 1.2);
        game.Tap("Replay Camera");
    }
}

TEST_P(Tour, Drone) {
    StartDrive(game);
    game.Tap("Drone Mode");
    Shoot("drone");
}
