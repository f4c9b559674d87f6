#include "engine/scene/SceneLoad.h"
#include "game/economy/levels/LevelProgressionManager.h"
#include "game/economy/store/IAPItemButton.h"
#include "game/playerdata/SavedData.h"
#include "game/shell/hub/GarageManager.h"
#include "tour/Tour.h"

TEST_P(Tour, Store) {
    game.StartInGarage({.coins = 12'500, .gold = 340, .keys = 12, .xp = 0});
    Shoot("store-menu");
    game.Tap("Store");
    Shoot("store-gold");
    game.Tap("store.tab.coins");
    Shoot("store-coins");
    game.Tap("store.tab.crates");
    Shoot("store-crates");
    game.Tap("store.tab.bundles");
    Shoot("store-bundles");
    game.Tap("store.tab.cars");
    Shoot("store-cars");

    game.Tap("store.tab.crates").Tap("crate_one");
    Shoot("crate-one");
    game.Tap("Crate Popup/Close").Tap("crate_ten");
    Shoot("crate-ten");
    game.Tap("Crate Popup/Close");
}

TEST_P(Tour, StoreAds) {
    game.StartInGarage({.gold = 40});
    game.Tap("Store").Tap("Gold Ad/store.ad_watch");
    game.WatchAd();
    game.Await("an ad", [&] { return game.CanTap("free_gold_small"); });
    game.Tap("free_gold_small");
    game.WatchAd();
    game.Tap("store.tab.coins").Tap("Coins Ad/store.ad_watch");
    game.WatchAd();
    Shoot("store-ads-cooling");
    for (int i = 0; i < 10; ++i) {
        game.Await("an ad", [&] { return game.CanTap("free_coins"); });
        game.Tap("free_coins");
        game.WatchAd();
    }
    Shoot("store-free-limit");
}

TEST_P(Tour, LevelUp) {
    game.StartInGarage();
    SavedData::PlayerData().XP = 60;
    scene::Load("Garage");
    game.AwaitSight("Level Up");
    Shoot("level-up");
}
