/*
 * Covers the store tabs, crates, ad rewards, level-up popups and the rent popup. Crate draws are
 * replaced by a fixed sequence, and ad cooldowns pass by running game time. The popups that belong
 * to entering the garage are brought up by editing saved state first and then loading the garage
 * scene again.
 */
#include <cmath>

#include "engine/platform/Preferences.h"
#include "engine/scene/SceneLoad.h"
#include "game/economy/crates/ContainerRandomizer.h"
#include "game/economy/rental/DailyRentPopupController.h"
#include "game/playerdata/SavedData.h"
#include "tour/Tour.h"

TEST_P(Tour, Store) {
    game.StartInGarage({.coins = 12'500, .gold = 340, .keys = 12});
    // The same crates in every language, and none of them a car.
    ContainerRandomizer::ReplaceSource([draw = 0]() mutable { return std::fmod(++draw * 0.37, 0.9); });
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

    game.Tap("Back").Tap("Cars").ScrollTo("car slot 20").Tap("car slot 20");
    Shoot("showroom-crate-car");
    game.Tap("From Crate").AwaitSight("crate_one");
    // Drops the scripted draws, so that they do not carry over into later tests in the same
    // process.
    ContainerRandomizer::ReplaceSource({});
}

TEST_P(Tour, StoreAds) {
    game.StartInGarage({.gold = 40});
    game.Tap("Store");
    game.WatchAdFrom("Gold Ad/store.ad_watch");
    game.WatchAdFrom("free_gold_small");
    Shoot("store-gold-cooling");
    game.Tap("store.tab.coins");
    game.WatchAdFrom("Coins Ad/store.ad_watch");
    for (int ad = 0; ad < 10; ++ad) game.WatchAdFrom("free_coins");
    Shoot("store-coins-cooling-free-limit");
    // The two panel ads watched above count as 1 and 2, so this goes on from 3 to 10. Odd numbers
    // watch the gold ad and even ones the coins ad, which gives each panel 1200 s between its own
    // ads.
    for (int ad = 3; ad <= 10; ++ad) {
        game.RunFor(600);
        const bool coins = ad % 2 == 0;
        const char* tab = coins ? "store.tab.coins" : "store.tab.gold";
        if (game.CanTap(tab)) game.Tap(tab);
        game.WatchAdFrom(coins ? "Coins Ad/store.ad_watch" : "Gold Ad/store.ad_watch");
    }
    Shoot("store-ad-limit");
}

TEST_P(Tour, LevelUp) {
    game.StartInGarage();
    SavedData::PlayerData().XP = 30;
    scene::Load("Garage");
    game.AwaitSight("Level Up");
    Shoot("level-up");

    game.Tap("Level Up/Close");
    PlayerData& player = SavedData::PlayerData();
    player.XP = 160;  // level 10, which gives a plate and a car
    // The stored level is one behind the XP, and every level up to 9 is already claimed, so level
    // 10 is the one left to show.
    player.currentLevel = 9;
    player.claimedLevels = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    scene::Load("Garage");
    game.AwaitSight("Level Up");
    Shoot("level-up-plate");
}

TEST_P(Tour, RentPopup) {
    game.StartInGarage();
    // The dismissal is remembered in the preferences, so it has to go before the garage loads.
    Preferences::Delete(DailyRentPopupController::kDismissedDayKey);
    scene::Load("Garage");
    game.AwaitSight("Rent Popup/Rent Now", 3);
    Shoot("rent-popup", 0.4);
}
