/*
 * Presses keys through the input feed and lets the game run on; neither drive lets go of the gas,
 * so it stays held for whatever follows.
 */
#include "support/StreetDriving.h"

#include "engine/input/InputFeed.h"
#include "game/shell/session/GameManager.h"
#include "game/vehicle/Vehicle.h"
#include "support/GameDriver.h"

namespace street {

Durvane::Vehicle& PlayerCar() {
    return *GameManager::Instance()->car->Get<Durvane::Vehicle>();
}

void DriveInto(GameDriver& game, float z) {
    input::feed::KeyDown(Key::W);
    game.Await("the car is there", [z] { return PlayerCar().getPosition().z > z; }, 60);
}

void CircleDrift(GameDriver& game, double seconds) {
    input::feed::KeyDown(Key::W);
    input::feed::KeyDown(Key::D);
    // Whole half-second rounds: 1.2 s gives three kicks and runs 1.5 s.
    for (double t = 0.0; t < seconds; t += 0.5) {
        input::feed::KeyDown(Key::Space);
        game.RunFor(0.1);
        input::feed::KeyUp(Key::Space);
        game.RunFor(0.4);
    }
}

}  // namespace street
