#include "engine/input/InputFeed.h"
#include "game/onfoot/CharacterControllerManager.h"
#include "game/shell/session/GameManager.h"
#include "tour/Tour.h"

namespace {

void GetOut(GameDriver& game) {
    game.StartInGarage();
    game.Drive("mode.solo", "AlFurousiya");
    game.AwaitSight("Exit Car").Tap("Exit Car").AwaitSight("Jump");
}

}  // namespace

TEST_P(Tour, OnFootBesideTheCar) {
    GetOut(game);
    Shoot("on-foot");
    input::feed::KeyDown(Key::A);
    game.RunFor(0.6);
    input::feed::KeyDown(Key::LeftShift);
    game.RunFor(0.4);
    Shoot("on-foot-sprint", 0.f);
    input::feed::KeyUp(Key::LeftShift);
    input::feed::KeyUp(Key::A);
    game.Drag("Look Area", {0.6f, 0.5f}, {0.4f, 0.55f});
    Shoot("on-foot-look");
}
