/*
 * Shows owned, priced, locked and rented cars in the showroom, and then the results screen. The
 * results come from a made-up session handed to EndSession after two seconds of driving, so the
 * figures passed in do not depend on the drive.
 */
#include "game/common/SessionResult.h"
#include "game/shell/session/GameManager.h"
#include "tour/Tour.h"

TEST_P(Tour, Showroom) {
    game.StartInGarage({.coins = 12'500, .gold = 340, .xp = 1'820});
    game.Tap("Cars");
    Shoot("showroom-owned");
    game.Tap("car slot 3");
    Shoot("showroom-for-sale");
    game.Tap("Buy");
    Shoot("showroom-confirm");
    game.Tap("common.cancel").Tap("car slot 4");
    Shoot("showroom-locked");
    game.ScrollTo("car slot 7").Tap("car slot 7").Tap("Rent With Gold");
    game.AwaitSight("Rented");
    Shoot("showroom-rented");
}

TEST_P(Tour, Results) {
    game.StartInGarage();
    game.Drive();
    game.RunFor(2);
    GameManager::Instance()->EndSession({.trackName = "First Track",
                                         .durationSeconds = 412.f,
                                         .driftPoints = 18'460,
                                         .tricksCount = 23,
                                         .xpBase = 14,
                                         .coinsBase = 96,
                                         .longDriftChain = 38.5f,
                                         .maxSpeedAchive = 187.f});
    // Six seconds of game time pass first, so the picture shows the screen well after it opened.
    Shoot("results", 6);
}
