#include <algorithm>
#include <chrono>
#include <cstdio>
#include <tuple>

#include <gmock/gmock.h>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Picture.h"
#include "game/social/leaderboard/LeaderboardRowUI.h"
#include "support/GameDriver.h"
#include "support/GameProcess.h"
#include "support/ServerProcess.h"
#include "support/TempFolder.h"

using namespace testing;

namespace {

/// Carries out an order that answers nothing when it succeeds.
void Order(GameProcess& game, std::string_view order, std::string_view argument = {}, std::string_view extra = {}) {
    ASSERT_EQ(game.Ask(order, argument, extra), "") << order;
}

/// Searches for a player by id until their first upload has written the profile that the search reads.
void FindAndAdd(GameProcess& game, const std::string& id) {
    game.AwaitThat("the other's profile", [&] {
        game.Type("Search Id", id).Tap("Search");
        return game.Ask("sees", "Search Result") == "yes";
    });
    game.Tap("Search Result/Add").Await("logged", "1", "Friend request sent to: " + id);
}

/// The points that a podium place shows, without their group separators.
long long Points(GameProcess& game, std::string_view place) {
    std::string digits = game.Ask("text", fmt::format("{}/Points", place));
    std::erase(digits, ',');
    return std::stoll(digits);
}

using SysClock = std::chrono::system_clock;

/// The test's time, which the games' and the server's clocks started from.
SysClock::time_point Now() {
    return SysClock::time_point{std::chrono::milliseconds(DateTime::UtcNow().UnixMilliseconds())};
}

SysClock::time_point NextMonday() {
    const auto today = std::chrono::floor<std::chrono::days>(Now());
    const std::chrono::weekday weekday{today};
    const auto ahead = std::chrono::Monday - weekday;
    return today + (ahead.count() == 0 ? std::chrono::days{7} : std::chrono::days{ahead.count()});
}

SysClock::time_point NextFirstOfTheMonth() {
    const std::chrono::year_month_day today{std::chrono::floor<std::chrono::days>(Now())};
    return std::chrono::sys_days{today.year() / today.month() / 1 + std::chrono::months{1}};
}

/// The whole minutes that a countdown reads.
long long MinutesOf(const std::string& countdown) {
    int days = -1;
    int hours = -1;
    int minutes = -1;
    std::sscanf(countdown.c_str(), "%d d : %d h : %d m", &days, &hours, &minutes);
    EXPECT_TRUE(hours >= 0 && hours < 24 && minutes >= 0 && minutes < 60) << countdown;
    return (days * 24LL + hours) * 60 + minutes;
}

/// A countdown runs towards `reset`. The game's clock runs ahead of the wall clock while it steps faster than real
/// time, so it may count a few minutes less.
void ExpectCountdownTo(const std::string& countdown, SysClock::time_point reset) {
    const long long left = std::chrono::floor<std::chrono::minutes>(reset - Now()).count();
    EXPECT_THAT(MinutesOf(countdown), AllOf(Le(left), Ge(left - 15))) << countdown;
}

class SocialPlay : public Test {
protected:
    /// Midweek, so that the boards the drives are written to are still those that the players read afterwards.
    bool dated = (Clock::StartAt(DateTime::Parse("2027-03-17T09:00:00Z")->ticks), true);
    TempFolder folder;
    ServerProcess server{folder.Path()};
    GameProcess amal{"Amal", server.RoomsPort(), server.BackendPort()};
    GameProcess badr{"Badr", server.RoomsPort(), server.BackendPort()};
};

TEST_F(SocialPlay, TwoPlayersBefriendEachOtherSeeTheirProfilesAndPart) {
    Order(amal, "signup", "amal", "amal@example.com");
    Order(badr, "signup", "badr", "badr@example.com");
    badr.Tap("Profile").Tap("Copy Id");
    const std::string badrId = badr.Ask("clipboard");
    EXPECT_EQ(badrId, badr.Ask("userid"));
    badr.Tap("Back");

    amal.Tap("Friends");
    FindAndAdd(amal, badrId);
    badr.Tap("Friends").Tap("friends.tab_requests").AwaitSight("Request").Tap("Request/Accept");
    badr.Tap("friends.tab_friends").Await("text", "1 / 20", "Friends Count");
    amal.Tap("Back").Tap("Friends").Await("text", "1 / 20", "Friends Count");

    amal.Tap("Friend 1/View Profile").Await("text", "badr", "Friend Profile/Player Name");
    badr.Tap("Friend 1/View Profile").Await("text", "amal", "Friend Profile/Player Name");
    // Each sees the other's level and favourite car as the other's own profile page shows them.
    for (auto [viewer, owner, ownersFriend] : {std::tuple{&amal, &badr, "amal"}, std::tuple{&badr, &amal, "badr"}}) {
        const std::string level = viewer->Ask("text", "Friend Profile/Level");
        const std::string car = viewer->Ask("text", "Friend Profile/Favourite Car");
        EXPECT_FALSE(car.empty());
        owner->Tap("Friend Profile/Close").Tap("Back").Tap("Profile");
        owner->Await("text", level, "Profile Page/Level").Await("text", car, "Profile Page/Favourite Car");
        owner->Tap("Back").Tap("Friends").Tap("Friend 1/View Profile");
        owner->Await("text", ownersFriend, "Friend Profile/Player Name");
    }

    // B renames himself; once his next upload has rewritten his public profile, A sees the new name.
    badr.Tap("Friend Profile/Close").Tap("Back").Tap("Profile").Tap("Edit").Type("Name", "بدر الدين").Tap("Save");
    badr.Await("text", "بدر الدين", "Profile Page/Player Name").Await("uploaded", "yes");
    amal.Tap("Friend Profile/Close");
    amal.AwaitThat("the renamed profile", [&] {
        // The list is read anew each time the page opens.
        amal.Tap("Back").Tap("Friends").Tap("Friend 1/View Profile");
        const bool renamed = amal.Ask("text", "Friend Profile/Player Name") == "بدر الدين";
        amal.Tap("Friend Profile/Close");
        return renamed;
    });
    amal.Tap("Friend 1/Remove").Await("text", "0 / 20", "Friends Count");
    badr.Tap("Back").Tap("Friends").Await("text", "0 / 20", "Friends Count");
}

TEST_F(SocialPlay, TwoPlayersDrivesPutThemOnTheWeeklyAndMonthlyBoards) {
    Order(amal, "signup", "amal", "amal@example.com");
    Order(badr, "signup", "badr", "badr@example.com");
    Order(amal, "drift", "30");
    Order(badr, "drift", "30");
    for (GameProcess* game : {&amal, &badr}) {
        for (const char* board : {"traffichighscore", "longestdrift", "mostexperienced"}) {
            for (const char* period : {"weekly", "monthly"}) {
                game->Await("logged", "1", fmt::format("Score submitted to {}_{}:", period, board));
            }
        }
    }
    // Each tap loads one board that this page has not shown yet: the category, or the period, changes.
    struct Step {
        const char* tap;
        const char* board;
    };
    const Step steps[] = {{"Score", "weekly_traffichighscore"}, {"leaderboard.monthly", "monthly_traffichighscore"},
                          {"Drift", "monthly_longestdrift"},    {"leaderboard.weekly", "weekly_longestdrift"},
                          {"XP", "weekly_mostexperienced"},     {"leaderboard.monthly", "monthly_mostexperienced"}};
    for (auto [game, name] : {std::pair{&amal, "amal"}, std::pair{&badr, "badr"}}) {
        game->Tap("Leaderboards");
        EXPECT_EQ(game->Ask("sees", "Guest Note"), "no");
        for (const auto& [tap, board] : steps) {
            game->Tap(tap).Await("logged", "1", fmt::format("Returning 2 entries for '{}'", board));
            // The podium is drawn once the board's reset time has come too.
            game->AwaitThat(board, [&] {
                const std::vector<std::string> podium = {game->Ask("text", "Place 1/Name"),
                                                         game->Ask("text", "Place 2/Name")};
                return game->Ask("text", "Place 1/Rank") == "1" && game->Ask("text", "Place 2/Rank") == "2" &&
                       std::ranges::is_permutation(podium, std::vector<std::string>{"amal", "badr"});
            });
            EXPECT_GE(Points(*game, "Place 1"), Points(*game, "Place 2")) << board;
            EXPECT_THAT(game->Ask("text", "Place 1/Level"), MatchesRegex("[0-9]+")) << board;
            const int own = game->Ask("text", "Place 1/Name") == name ? 1 : 2;
            EXPECT_EQ(game->Ask("sees", fmt::format("Place {}/Own Mark", own)), "yes") << board;
            EXPECT_EQ(game->Ask("sees", fmt::format("Place {}/Own Mark", 3 - own)), "no") << board;
            EXPECT_EQ(game->Ask("sees", "Place 3/Own Mark"), "no") << board;
        }
        ExpectCountdownTo(game->Ask("text", "Weekly Countdown"), NextMonday());
        ExpectCountdownTo(game->Ask("text", "Monthly Countdown"), NextFirstOfTheMonth());
        game->Tap("Back");
    }
}

TEST(LeaderboardPage, AGuestIsToldThatOnlyAccountsAreListed) {
    GameDriver game;
    game.StartInGarage();
    game.Tap("Leaderboards");
    EXPECT_TRUE(game.Sees("Guest Note"));
    // The empty podium shows each place's medal, not a blank picture.
    for (const auto& [place, medal] :
         {std::pair{"Place 1", &LeaderboardRowUI::GoldSprite}, std::pair{"Place 2", &LeaderboardRowUI::SilverSprite},
          std::pair{"Place 3", &LeaderboardRowUI::BronzeSprite}}) {
        const LeaderboardRowUI& row = *scene::FindObject(place)->Get<LeaderboardRowUI>();
        ASSERT_TRUE(row.*medal) << place;
        EXPECT_EQ(row.rankImage->sprite.texture, (row.*medal).texture) << place;
    }
}

}  // namespace
