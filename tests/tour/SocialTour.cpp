#include "game/playerdata/DataHandler.h"
#include "game/playerdata/SavedData.h"
#include "tour/Tour.h"

namespace {

/// A player with a name in the script of the tour's language, a history of drives and three achievements.
void FillProfile(const std::string& language) {
    PlayerData& player = SavedData::PlayerData();
    player.playerName = language == "ar" ? "سالم الدريفت" : "Salem Drift";
    player.location = 147;
    player.playerAvatarIndex = 3;
    player.carPlayCount[2] = 6;
    player.carPlayCount[5] = 2;
    PlayerStats& stats = player.playerStats;
    stats.longestDriftChain = 412;
    stats.consecutiveDailyLogins = 5;
    stats.goldSpent = 250;
    stats.highestSkarvelPoints = 18'450;
    stats.distanceDriven = 73.5f;
    DataHandler& data = *DataHandler::Instance();
    data.AddRecentAchievement("Drift 500 m in one chain", "انجرف 500 م في سلسلة واحدة");
    data.AddRecentAchievement("Win a tire challenge", "اربح تحدي الإطارات");
    data.AddRecentAchievement("Drive 50 km", "قد 50 كم");
    data.SaveData(true);
}

}  // namespace

TEST_P(Tour, Profile) {
    game.StartInGarage({.coins = 12'500, .gold = 340, .keys = 7, .xp = 1'820});
    FillProfile(GetParam());
    game.Tap("Profile");
    Shoot("profile");
    game.Tap("profile.tab_statistics");
    Shoot("profile-statistics");
    game.Tap("profile.tab_profile").Tap("Edit");
    Shoot("profile-editor");
    game.Tap("Avatar");
    Shoot("profile-avatars");
    game.Tap("Avatar 7").Tap("Country");
    Shoot("profile-countries");
}
