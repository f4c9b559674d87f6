#include "engine/core/Clock.h"
#include "tour/Tour.h"

TEST_P(Tour, DailyReward) {
    game.StartInGarage({.coins = 12'500, .gold = 340, .keys = 7, .xp = 1'820});
    Shoot("garage-menu");
    game.Tap("Rewards").AwaitSight("Claim Now");
    Shoot("daily-reward-ready");
    game.Tap("Claim Now").Step(1);
    Shoot("daily-reward-counting-down");
}
