/*
 * Pictures the profile, friends and leaderboard screens with data from a real backend client.
 * Other players are signed in by device id and given public profiles, and then act through their
 * own sessions, so the game meets them as it would any stranger. Backend calls go through one
 * helper that waits for each to finish, which keeps them in order. The player's own profile is
 * filled in the saved data instead, without playing for it.
 */
#include "content/economy/EconomyTables.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/accounts/cloud/PublicProfile.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/SavedData.h"
#include "game/playerdata/json/RecordJson.h"
#include "net/backend/Client.h"
#include "tour/Tour.h"

namespace {

/// Another player on the game's own backend, with a public profile.
struct OtherPlayer {
    // Calls made with this session act as the other player, not as the player of the running game.
    backend::SessionPtr session;
    // The backend's user id, taken from the session; friend requests and the id search use it.
    std::string id;
};

// Turns a backend task into a plain value by letting the game driver wait until the task is done.
// Result is read only after that, so each call can rely on the one before it.
template <class T>
T Finished(GameDriver& game, Task<T> task) {
    game.Await("the backend", [&] { return task.IsDone(); });
    return task.Result();
}

// Signs in as the device, creating the account if it is unknown, and writes a profile for it. The
// device string also serves as the third sign-in argument, so it has to differ between players.
OtherPlayer AddPlayer(GameDriver& game, const std::string& device, const std::string& name, int avatar, int country) {
    const auto client = NakamaSessionHolder::NakamaClient();
    OtherPlayer other;
    other.session = Finished(game, client->SignInWithDevice(device, backend::IfUnknown::Create, device));
    other.id = other.session->userId;
    const int level = 12;
    const LevelsScriptable& levels = *economy::Levels();
    // Takes the midpoint of two neighbouring thresholds, so the XP agrees with the level written
    // below and sits clear of both edges. Thresholds of 200 and 240 would give 220.
    const float xp = (levels.GetPointsTillLevel(level) + levels.GetPointsTillLevel(level + 1)) / 2;
    ProfileData profile{.XP = static_cast<int>(xp),
                        .playerName = name,
                        .playerID = other.id,
                        .playerAvatarIndex = avatar,
                        .location = country,
                        .currentLevel = level,
                        .favouriteCar = 4};
    profile.playerStats = {.longestDriftChain = 230,
                           .consecutiveDailyLogins = 3,
                           .goldSpent = 90,
                           .carsCollected = 4,
                           .highestSkarvelPoints = 9'800,
                           .distanceDriven = 41.2f};
    profile.recentAchievements = {{"Win a tire challenge", "اربح تحدي الإطارات"}};
    // Written under the player's own session, but readable by the public, which lets the game's
    // player open it later.
    Finished(game, client->WriteObject(other.session, {.collection = PublicProfile::kCollection,
                                                       .key = PublicProfile::kKey,
                                                       .value = RecordJson::Write(profile),
                                                       .read = backend::Permission::Public}));
    return other;
}

/// A player with a name in the script of the tour's language, a history of drives and three achievements.
void FillProfile(const std::string& language) {
    PlayerData& player = SavedData::PlayerData();
    player.playerName = language == "ar" ? "سالم الدريفت" : "Salem Drift";
    player.location = 147;
    player.playerAvatarIndex = 3;
    // Play counts are kept by car index. Car 2 leads with six drives against two for car 5, so the
    // favourite is not a tie.
    player.carPlayCount[2] = 6;
    player.carPlayCount[5] = 2;
    PlayerStats& stats = player.playerStats;
    stats.longestDriftChain = 412;
    stats.consecutiveDailyLogins = 5;
    stats.goldSpent = 250;
    stats.highestSkarvelPoints = 18'450;
    stats.distanceDriven = 73.5f;
    DataHandler& data = *DataHandler::Instance();
    // Each achievement carries its text in both languages, so unlike the player's name it needs no
    // choice here.
    data.AddRecentAchievement("Drift 500 m in one chain", "انجرف 500 م في سلسلة واحدة");
    data.AddRecentAchievement("Win a tire challenge", "اربح تحدي الإطارات");
    data.AddRecentAchievement("Drive 50 km", "قد 50 كم");
    // Comes last, so that the fields set directly and the achievements are saved together.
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

TEST_P(Tour, Friends) {
    game.StartInGarage();
    FillProfile(GetParam());
    game.Tap("Friends");
    // Has to be shot before any friends are added below. The screen is then closed and opened
    // again to show them.
    Shoot("friends-empty");
    game.Tap("Back");
    const bool arabic = GetParam() == "ar";
    const auto client = NakamaSessionHolder::NakamaClient();
    const std::string me = NakamaSessionHolder::UserId();
    // The choice for the second name is reversed: the English run pairs a Latin name with an
    // Arabic one, and so does the Arabic run. Both lists therefore mix the scripts.
    for (const auto& [device, name] : {std::pair{"tour-friend-1", arabic ? "نورة" : "Noura"},
                                       std::pair{"tour-friend-2", arabic ? "Faisal" : "فيصل"}}) {
        const OtherPlayer other = AddPlayer(game, device, name, 5, 12);
        Finished(game, client->AddFriends(NakamaSessionHolder::Session(), {other.id}));
        // The request is answered from the other side. Only when both players have added each
        // other are they friends; one side alone leaves a pending request.
        Finished(game, client->AddFriends(other.session, {me}));
    }
    const OtherPlayer asking = AddPlayer(game, "tour-asking", arabic ? "خالد" : "Khalid", 8, 113);
    // Sent one way and never answered, so it stays as the entry for the requests tab.
    Finished(game, client->AddFriends(asking.session, {me}));
    // Has no tie to the player, so the search by id is what brings this profile up.
    const OtherPlayer stranger = AddPlayer(game, "tour-stranger", arabic ? "ريم" : "Reem", 9, 180);

    game.Tap("Friends").AwaitSight("Friend 2");
    Shoot("friends");
    game.Type("Search Id", stranger.id).Tap("Search").AwaitSight("Search Result");
    Shoot("friends-search");
    game.Tap("Friend 1/View Profile").AwaitSight("Friend Profile");
    Shoot("friends-profile");
    game.Tap("Friend Profile/Close").Tap("friends.tab_requests").AwaitSight("Request");
    Shoot("friends-requests");
}

TEST_P(Tour, Leaderboards) {
    game.StartInGarage();
    const auto client = NakamaSessionHolder::NakamaClient();
    const std::vector<std::pair<std::string, int>> others = {{"Layla", 48}, {"مازن", 41}, {"Reem", 37},
                                                             {"سعود", 29},  {"Omar", 12}, {"نورة", 9}};
    for (size_t i = 0; i < others.size(); ++i) {
        // The name doubles as the device id, which works because no two names in the list are the
        // same.
        const OtherPlayer other = AddPlayer(game, others[i].first, others[i].first, 1, 12);
        // Levels run from 20 down to 15 as the scores fall. The doubled braces are how fmt writes
        // the literal braces of the JSON.
        const std::string metadata = fmt::format(R"({{"level":{},"avatarUrl":""}})", 20 - static_cast<int>(i));
        Finished(game,
                 client->WriteLeaderboardRecord(other.session, "weekly_tirespopped", others[i].second, 0, metadata));
    }
    // A score of 18 falls between 29 and 12, which puts the player fifth of seven, below the
    // podium and with others on both sides.
    Finished(game, client->WriteLeaderboardRecord(NakamaSessionHolder::Session(), "weekly_tirespopped", 18, 0,
                                                  R"({"level":7,"avatarUrl":""})"));
    // A board with two records, the better one under a long name, leaves the third place of the podium empty.
    const OtherPlayer longName = AddPlayer(game, "AbdulrahmanAlQahtani77", "AbdulrahmanAlQahtani77", 2, 12);
    Finished(game, client->WriteLeaderboardRecord(longName.session, "weekly_longestdrift", 640, 0,
                                                  R"({"level":23,"avatarUrl":""})"));
    Finished(game, client->WriteLeaderboardRecord(NakamaSessionHolder::Session(), "weekly_longestdrift", 215, 0,
                                                  R"({"level":7,"avatarUrl":""})"));
    Shoot("leaderboard-menu");
    game.Tap("Leaderboards").AwaitSight("Record");
    Shoot("leaderboard");
    game.Tap("Drift").AwaitSight("Record");
    Shoot("leaderboard-two");
    // No record was written for this board, so it shows the empty state.
    game.Tap("Gold");
    Shoot("leaderboard-empty");
}
