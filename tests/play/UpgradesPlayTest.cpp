#include "engine/core/Clock.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/carsystems/upgrades/EngineUpgradeManager.h"
#include "game/vehicle/Vehicle.h"
#include "support/GameDriver.h"

namespace {

/// Seconds from rest to 100 km/h, flat out from the spawn.
float TimeToHundred(GameDriver& game) {
    game.Drive();
    game.RunFor(1);
    const Ref<Durvane::Vehicle> car = scene::FindWithTag("Player")->Get<Durvane::Vehicle>();
    float seconds = 0;
    game.Press("Gas");
    while (car->getKMHSpeed() < 100 && seconds < 40) {
        game.Step();
        seconds += Time::Delta();
    }
    game.Release("Gas");
    game.EndDrive();
    return seconds;
}

/// Buys, through the market's cards, the best offer of each kind that the gold allows.
void BuyOffers(GameDriver& game, bool engines) {
    game.Tap("garage.customize").Tap("Upgrade").Tap("Engine Main/upgrades.market");
    for (const MarketOffer& offer : EngineUpgradeManager::I()->Offers()) {
        const bool isEngine = offer.slotId == "engine";
        if (isEngine != engines || offer.level == 0) continue;
        const std::string card = "Offer " + offer.defId + "/Action";
        if (game.TextOf(card) == "BUY") game.Tap(card);
    }
    game.Tap("Upgrades Back").Tap("Upgrades Page/Header/Back").Tap("Customization Home/Header/Back");
}

}  // namespace

/// The first car, for which the engines are written, and a strong one, which gets them in proportion.
class BoughtUpgrades : public testing::TestWithParam<int> {};

TEST_P(BoughtUpgrades, EngineAndPartsCutTheSprintAndStaySoAfterARestart) {
    GameDriver game;
    game.StartInGarage({.gold = 20'000, .car = GetParam()});
    const float stock = TimeToHundred(game);

    BuyOffers(game, true);
    // Parts are capped by the engine's level, so they reach the market with the next period.
    Clock::Advance(61 * 60);
    BuyOffers(game, false);
    const CarEngineBuild build = EngineUpgradeManager::I()->Build();
    ASSERT_GE(build.engineLevel, 1);
    ASSERT_FALSE(build.equipped.empty());
    const float upgraded = TimeToHundred(game);
    std::printf("car %d, 0-100: stock %.2f s, upgraded %.2f s\n", GetParam(), stock, upgraded);
    EXPECT_LT(upgraded, stock * 0.97f) << "stock " << stock << " s, upgraded " << upgraded << " s";

    game.StartInGarage({.car = GetParam()});
    EXPECT_NEAR(TimeToHundred(game), upgraded, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Cars, BoughtUpgrades, testing::Values(0, 17));

TEST(UpgradeScreens, SayWhyAPartCannotBeBoughtAndWhatAnEmptySlotNeeds) {
    GameDriver game;
    game.StartInGarage({.gold = 0});
    game.Tap("garage.customize").Tap("Upgrade").Tap("Engine Main/upgrades.inventory");
    EXPECT_TRUE(game.Sees("No Parts"));
    game.Tap("Upgrades Back").Tap("Engine Main/upgrades.market");
    int priced = 0;
    for (const MarketOffer& offer : EngineUpgradeManager::I()->Offers()) {
        if (offer.priceGold <= 0 || EngineUpgradeManager::I()->IsOwned(offer.defId, offer.level)) continue;
        const std::string card = "Offer " + offer.defId;
        EXPECT_TRUE(game.Sees(card + "/Short Of Gold")) << card;
        EXPECT_FALSE(game.CanTap(card + "/Action")) << card;
        ++priced;
    }
    EXPECT_GT(priced, 0);
}
