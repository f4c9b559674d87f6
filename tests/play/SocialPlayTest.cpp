#include <gmock/gmock.h>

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

class SocialPlay : public Test {
protected:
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
        for (const char* board : {"weekly_traffichighscore", "monthly_traffichighscore"}) {
            game->Await("logged", "1", fmt::format("Score submitted to {}:", board));
        }
    }
    for (GameProcess* game : {&amal, &badr}) {
        game->Tap("Leaderboards").Tap("Score");  // the weekly board, at first
        for (const char* period : {"", "leaderboard.monthly"}) {
            if (*period) game->Tap(period).Await("logged", "1", "Returning 2 entries for 'monthly_traffichighscore'");
            // The tyres board shows first, with both players at 0, until the drift points arrive.
            game->AwaitThat("the drift points", [&] {
                return game->Ask("text", "Place 1/Points") != "0" && game->Ask("text", "Place 2/Points") != "0";
            });
            const std::vector<std::string> podium = {game->Ask("text", "Place 1/Name"),
                                                     game->Ask("text", "Place 2/Name")};
            EXPECT_THAT(podium, UnorderedElementsAre("amal", "badr")) << period;
        }
        game->Tap("Back");
    }
}

}  // namespace
