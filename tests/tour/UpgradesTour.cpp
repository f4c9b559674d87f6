/*
 * Taps the market's engine offers, moves the clock on and opens the engine slot, then returns for
 * the other slots' offers, with a screenshot at four of the stops.
 */
#include "engine/core/Clock.h"
#include "game/carsystems/upgrades/EngineUpgradeManager.h"
#include "tour/Tour.h"

TEST_P(Tour, Upgrades) {
    game.StartInGarage({.gold = 3'000});
    game.Tap("garage.customize").Tap("Upgrade");
    Shoot("upgrades");
    game.Tap("Engine Main/upgrades.market");
    Shoot("upgrades-market");
    for (const MarketOffer& offer : EngineUpgradeManager::I()->Offers()) {
        if (offer.slotId == "engine" && offer.level > 0) game.Tap("Offer " + offer.defId + "/Action");
    }
    Clock::Advance(61 * 60);
    game.Tap("Upgrades Back").Tap("Slot engine");
    Shoot("upgrades-inventory");
    game.Tap("Upgrades Back").Tap("Engine Main/upgrades.market");
    // Complements the first loop: the offers are fetched again after the clock has moved, and
    // level 0 is still skipped.
    for (const MarketOffer& offer : EngineUpgradeManager::I()->Offers()) {
        if (offer.slotId != "engine" && offer.level > 0) game.Tap("Offer " + offer.defId + "/Action");
    }
    game.Tap("Upgrades Back");
    Shoot("upgrades-build");
}
