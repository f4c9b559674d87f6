/*
 * Checks the weekly and monthly score boards through a real server: best scores and ranks, paging,
 * resets, refused requests and the limits on what a score may be. The fixture sets a virtual clock
 * to a fixed Wednesday before it starts the server and signs in amal and badr, so expected times
 * can be written out in full. Tests write scores through the client and read a board back as short
 * lines of name, rank and score. Many then move the clock, on which the order of equal scores, the
 * resets and the growth of totals depend.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "server/backend/store/Database.h"
#include "support/LogWatcher.h"
#include "support/TestBackend.h"
#include "support/TestClock.h"

using namespace backend;
using namespace testing;
using enum IfUnknown;

namespace {

constexpr char kPassword[] = "sand-and-smoke";
// A board's name is its period and its statistic, so the monthly board of the same statistic is a
// separate one.
constexpr char kBoard[] = "weekly_traffichighscore";

// Takes the gRPC code as a plain number: 3 for an invalid argument, 5 for not found and 16 for a
// caller who is not signed in.
MATCHER_P2(IsRefusal, httpStatus, grpcCode, "") {
    *result_listener << arg.httpStatus << '/' << static_cast<int>(arg.grpcCode) << ' ' << arg.what();
    return arg.IsApi() && arg.httpStatus == httpStatus && static_cast<int>(arg.grpcCode) == grpcCode;
}

/// "name rank score" for each record.
std::vector<std::string> Standings(const std::vector<LeaderboardRecord>& records) {
    std::vector<std::string> lines;
    for (const auto& record : records) lines.push_back(record.username + ' ' + record.rank + ' ' + record.score);
    return lines;
}

class Leaderboards : public Test {
protected:
    // A Wednesday, before the players sign in.
    static bool StartClock() {
        Clock::UseVirtual();
        // Fixes the date as well as making the clock virtual: the week then ends on Monday, 12 May
        // 2031, which the expected expiry times rely on.
        Clock::SetUtcTicks(DateTime::Parse("2031-05-07T10:00:00Z")->ticks);
        return true;
    }

    SessionPtr Player(const std::string& name) {
        // Makes the account at the first call. A later call with the same name signs in to it
        // again and gives a new session.
        return Finish(client->SignInWithEmail(name + "@b.co", kPassword, Create, name));
    }

    std::vector<std::string> Top(const std::string& board = kBoard) {
        return Standings(Finish(client->ListLeaderboardRecords(amal, board, 100)).records);
    }

    // Initialised first because it stands first: the server and both sign-ins below must already
    // see the fixed date.
    bool clockStarted = StartClock();
    TestBackend server;
    std::shared_ptr<Client> client = BackendClientFor(server.Port());
    SessionPtr amal = Player("amal");
    SessionPtr badr = Player("badr");
};

TEST_F(Leaderboards, EachBoardKeepsEveryPlayersBestAndRanksEarlierScoresFirst) {
    Finish(client->WriteLeaderboardRecord(amal, kBoard, 500, 0, R"({"level":3,"avatarUrl":""})"));
    // Equal scores rank by time, so badr's 500, a second later, comes behind amal's.
    Clock::Advance(1);
    Finish(client->WriteLeaderboardRecord(badr, kBoard, 500));
    // A lower score does not replace the best, and the answer carries the record that was kept,
    // not the one just sent.
    const LeaderboardRecord kept = Finish(client->WriteLeaderboardRecord(badr, kBoard, 200));
    EXPECT_EQ(kept.score, "500");
    EXPECT_EQ(kept.rank, "2");
    // The lowest 64-bit score, written as a subtraction because 9223372036854775808 on its own
    // does not fit the type.
    Finish(client->WriteLeaderboardRecord(Player("chadi"), kBoard, -9'223'372'036'854'775'807 - 1));
    EXPECT_THAT(Top(), ElementsAre("amal 1 500", "badr 2 500", "chadi 3 -9223372036854775808"));

    Finish(client->WriteLeaderboardRecord(badr, kBoard, 501));
    EXPECT_THAT(Top(), ElementsAre("badr 1 501", "amal 2 500", "chadi 3 -9223372036854775808"));
    // The weekly scores leave the monthly board empty, as a write reaches only the board it names.
    EXPECT_THAT(Top("monthly_traffichighscore"), IsEmpty());
    const auto record = Finish(client->ListLeaderboardRecords(amal, kBoard, 1)).records.at(0);
    // FieldsAre compares every member in order of declaration, so a member added to the record has
    // to be added here too. Both times are 10:00:01 because the clock moved by one second before
    // badr's first write and not since.
    EXPECT_THAT(record, FieldsAre(kBoard, badr->userId, "badr", "501", "0", "1", "", "2031-05-07T10:00:01.0000000Z",
                                  "2031-05-07T10:00:01.0000000Z", "2031-05-12T00:00:00.0000000Z"));
}

TEST_F(Leaderboards, PagesCarryTheirRanksAndOwnerRecordsStandWhereverTheyAre) {
    std::vector<SessionPtr> players;
    for (int i = 0; i < 5; ++i) {
        players.push_back(Player(fmt::format("p{}", i)));
        // Scores fall from 100 to 96, so p0 to p4 take ranks 1 to 5.
        Finish(client->WriteLeaderboardRecord(players.back(), kBoard, 100 - i));
    }
    // Pages hold two records. The owner asked for is fifth and so not on this page, but comes back
    // separately with the rank he has on the whole board.
    const LeaderboardPage first = Finish(client->ListLeaderboardRecords(amal, kBoard, 2, "", {players[4]->userId}));
    EXPECT_THAT(Standings(first.records), ElementsAre("p0 1 100", "p1 2 99"));
    EXPECT_THAT(Standings(first.ownerRecords), ElementsAre("p4 5 96"));
    const LeaderboardPage second = Finish(client->ListLeaderboardRecords(amal, kBoard, 2, first.nextCursor));
    const LeaderboardPage last = Finish(client->ListLeaderboardRecords(amal, kBoard, 2, second.nextCursor));
    // Ranks go on from the page before and do not start at 1 again.
    EXPECT_THAT(Standings(second.records), ElementsAre("p2 3 98", "p3 4 97"));
    EXPECT_THAT(Standings(last.records), ElementsAre("p4 5 96"));
    EXPECT_EQ(last.nextCursor, "");
}

TEST_F(Leaderboards, AWeeklyBoardStartsAgainOnMondayAndAMonthlyOneOnTheFirst) {
    // Monday and the first of a month come three hours earlier in Riyadh; the boards and their reset times follow UTC.
    const auto expectResetAt = [&](const std::string& board, const char* reset, const char* zone) {
        const DateTime at = *DateTime::Parse(reset);
        // Riyadh is three hours ahead of UTC, so 10,799 s before the reset the new day there is
        // already one second old. A board that followed local time would be empty by then, while
        // this one must keep its score until the last second.
        for (const double before : {3 * 3600. - 1, 1.}) {
            Clock::SetUtcTicks(at.AddSeconds(-before).ticks);
            const auto records = Finish(client->ListLeaderboardRecords(amal, board, 1)).records;
            // Stops this check if the record is missing, as the next line reads the first one.
            ASSERT_THAT(Standings(records), ElementsAre("amal 1 7"))
                << board << ' ' << before << " s before in " << zone;
            EXPECT_EQ(records[0].expiryTime, at.ToIso()) << board << " in " << zone;
        }
        // At the very moment of the reset the old score is already gone.
        Clock::SetUtcTicks(at.ticks);
        EXPECT_THAT(Top(board), IsEmpty()) << board << " in " << zone;
    };
    // In each case the Monday comes before the first of the month, and the second case begins
    // after the first one ends, so the clock only moves forward.
    const struct {
        const char* zone;
        const char* written;  ///< a Wednesday
        const char* monday;
        const char* first;
    } cases[] = {{"UTC", "2031-05-07T10:00:00Z", "2031-05-12T00:00:00Z", "2031-06-01T00:00:00Z"},
                 {"Asia/Riyadh", "2031-06-04T10:00:00Z", "2031-06-09T00:00:00Z", "2031-07-01T00:00:00Z"}};
    for (const auto& [zone, written, monday, first] : cases) {
        // Sets the local zone for this pass through the loop.
        const TestClock::InZone in(zone);
        Clock::SetUtcTicks(DateTime::Parse(written)->ticks);
        // A new session, as the clock may have jumped weeks since the last sign-in.
        amal = Player("amal");
        Finish(client->WriteLeaderboardRecord(amal, "weekly_tirespopped", 7));
        Finish(client->WriteLeaderboardRecord(amal, "monthly_tirespopped", 7));
        expectResetAt("weekly_tirespopped", monday, zone);
        expectResetAt("monthly_tirespopped", first, zone);
    }

    // In December the next month also means the next year, so the board made here must expire in
    // 2032.
    Clock::SetUtcTicks(DateTime::Parse("2031-12-31T12:00:00Z")->ticks);
    EXPECT_THAT(Top("monthly_tirespopped"), IsEmpty());
    const auto december = Finish(client->WriteLeaderboardRecord(amal, "monthly_tirespopped", 1));
    EXPECT_EQ(december.expiryTime, "2032-01-01T00:00:00.0000000Z");
}

TEST_F(Leaderboards, RefusesBadWritesAndListingsAndWritesOnlyForTheCaller) {
    // Sends the body as it stands, which allows mistakes that the typed method could not make,
    // such as a score that is no number.
    const auto write = [&](const std::string& content, const std::string& board = kBoard) {
        return client->Call(amal, "POST", "/v2/leaderboard/" + board, content);
    };
    EXPECT_THAT(FailureOf(write(R"({"score":"1"})", "weekly_nothing")), IsRefusal(404, 5));
    // One more than the largest signed 64-bit number. The next two show that the whole text has to
    // be a number, and that it has to arrive as a string.
    EXPECT_THAT(FailureOf(write(R"({"score":"9223372036854775808"})")), IsRefusal(400, 3));
    EXPECT_THAT(FailureOf(write(R"({"score":"12abc"})")), IsRefusal(400, 3));
    EXPECT_THAT(FailureOf(write(R"({"score":12})")), IsRefusal(400, 3));
    EXPECT_THAT(FailureOf(write(R"({"score":"1","subscore":"1.5"})")), IsRefusal(400, 3));
    EXPECT_THAT(FailureOf(write(R"({"score":"1","metadata":"not json"})")), IsRefusal(400, 3));
    // Valid JSON is not enough for metadata: it must be an object, and this is an array.
    EXPECT_THAT(FailureOf(write(R"({"score":"1","metadata":"[1]"})")), IsRefusal(400, 3));
    // With the JSON around the letters this comes to 2056 characters.
    const std::string large = R"({"a":")" + std::string(2048, 'x') + R"("})";
    EXPECT_THAT(FailureOf(write(nlohmann::json{{"score", "1"}, {"metadata", large}}.dump())), IsRefusal(400, 3));
    EXPECT_THAT(FailureOf(write(R"({"score":"1","operator":2})")), IsRefusal(400, 3));

    // An owner named in the body or the query is ignored, not refused: both scores go to amal,
    // whose best is 4, and badr gets no record.
    Finish(write(nlohmann::json{{"score", "3"}, {"owner_id", badr->userId}}.dump()));
    Finish(client->Call(amal, "POST", "/v2/leaderboard/" + std::string(kBoard) + "?owner_id=" + badr->userId,
                        R"({"score":"4"})"));
    EXPECT_THAT(Top(), ElementsAre("amal 1 4"));
    EXPECT_THAT(FailureOf(client->WriteLeaderboardRecord(nullptr, kBoard, 1)), IsRefusal(401, 16));
    // One letter added to the token is enough to have it treated like no sign-in at all.
    const auto forged = Session::FromTokens(amal->authToken + "x", amal->refreshToken);
    EXPECT_THAT(FailureOf(client->WriteLeaderboardRecord(forged, kBoard, 9)), IsRefusal(401, 16));

    const std::string list = "/v2/leaderboard/" + std::string(kBoard);
    EXPECT_THAT(FailureOf(client->Call(amal, "GET", "/v2/leaderboard/nothing")), IsRefusal(404, 5));
    EXPECT_THAT(FailureOf(client->Call(amal, "GET", list + "?cursor=forged")), IsRefusal(400, 3));
    std::string owners = "&owner_ids=0";
    // With the 0 already there, this makes 101 owners in one listing.
    for (int i = 1; i <= 100; ++i) owners += fmt::format(",{}", i);
    EXPECT_THAT(FailureOf(client->Call(amal, "GET", list + "?limit=5" + owners)), IsRefusal(400, 3));
}

TEST_F(Leaderboards, ABoardOfOneDrivesBestTakesNoScoreAboveWhatOneDriveCanEarn) {
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
    // A drive banks 50,000 points at most; a perfect chase of the longest tandem run, 3 points a second times the
    // perfect zone's 3 for its 77 s, some 692.
    const struct {
        // A score that must be taken and a higher one that must be refused. For the first two
        // statistics they are neighbours; for the third the test leaves open what happens between
        // 692 and 702.
        const char* statistic;
        std::int64_t record;
        std::int64_t refused;
    } boards[] = {
        {"traffichighscore", 50'000, 50'001}, {"longestdrift", 50'000, 50'001}, {"tandemhighscore", 692, 702}};
    // Counted beforehand, so that only lines added by this test matter at the end.
    const int logged = LogWatcher::Count("[Backend] Refused a score of");
    for (const auto& [statistic, record, refused] : boards) {
        for (const char* period : {"weekly_", "monthly_"}) {
            const std::string board = period + std::string(statistic);
            // Badr tries the refused scores, so the board below, with amal alone on it, also shows
            // that a refusal leaves no record.
            for (const std::int64_t score : {refused, kLargest}) {
                EXPECT_THAT(FailureOf(client->WriteLeaderboardRecord(badr, board, score)), IsRefusal(400, 3)) << board;
            }
            EXPECT_EQ(Finish(client->WriteLeaderboardRecord(amal, board, record)).score, std::to_string(record));
            EXPECT_THAT(Top(board), ElementsAre(fmt::format("amal 1 {}", record)));
        }
    }
    // Twelve refusals in one second, told once.
    EXPECT_EQ(LogWatcher::Count("[Backend] Refused a score of"), logged + 1);
}

TEST_F(Leaderboards, ALifetimeTotalGrowsNoFasterThanTheGamePaysAnHour) {
    // What a new account may reach at once and what each hour adds: for tires, 100 at first and
    // 700 after one hour.
    const struct {
        const char* statistic;
        std::int64_t allowance;
        std::int64_t perHour;
    } totals[] = {{"tirespopped", 100, 600}, {"topspender", 2000, 2000}, {"mostexperienced", 1000, 3000}};
    const int logged = LogWatcher::Count("[Backend] Refused a total of");
    for (const auto& [statistic, allowance, perHour] : totals) {
        const std::string weekly = "weekly_" + std::string(statistic);
        const std::string monthly = "monthly_" + std::string(statistic);
        // A new account: its first allowance, and nothing more at once.
        EXPECT_THAT(FailureOf(client->WriteLeaderboardRecord(badr, weekly, std::numeric_limits<std::int64_t>::max())),
                    IsRefusal(400, 3));
        Finish(client->WriteLeaderboardRecord(amal, weekly, allowance));
        // The same total on the monthly board is taken too, since writing it to the weekly one
        // used nothing up.
        Finish(client->WriteLeaderboardRecord(amal, monthly, allowance));
        EXPECT_THAT(FailureOf(client->WriteLeaderboardRecord(amal, weekly, allowance + 1)), IsRefusal(400, 3));
    }
    // Six refusals, two for each statistic, fall within one second of the virtual clock and make a
    // single log line.
    EXPECT_EQ(LogWatcher::Count("[Backend] Refused a total of"), logged + 1);
    Clock::Advance(3600);
    for (const auto& [statistic, allowance, perHour] : totals) {
        const std::string weekly = "weekly_" + std::string(statistic);
        // One above the limit comes first: for tires 100 + 600 + 1 = 701 is refused and 700 then
        // taken, so a refused try costs nothing.
        EXPECT_THAT(FailureOf(client->WriteLeaderboardRecord(amal, weekly, allowance + perHour + 1)),
                    IsRefusal(400, 3));
        Finish(client->WriteLeaderboardRecord(amal, weekly, allowance + perHour));
        // A second device behind the first: taken, and the board keeps the best.
        EXPECT_EQ(Finish(client->WriteLeaderboardRecord(amal, weekly, 5)).score, std::to_string(allowance + perHour));
        EXPECT_THAT(Top(weekly), ElementsAre(fmt::format("amal 1 {}", allowance + perHour)));
    }

    // A month on, in a new week: a long-time player's first write, and one that had written before.
    Clock::Advance(30 * 24 * 3600);
    // At 3000 an hour, 30 days add 2,160,000, so both totals are well within what the time allows.
    // Badr has had no score accepted until now, so his is judged without an earlier record.
    Finish(client->WriteLeaderboardRecord(badr, "weekly_mostexperienced", 900'000));
    Finish(client->WriteLeaderboardRecord(amal, "weekly_mostexperienced", 1'000'000));
    EXPECT_THAT(Top("weekly_mostexperienced"), ElementsAre("amal 1 1000000", "badr 2 900000"));
}

TEST_F(Leaderboards, AServerUpgradeDropsOnlyTheScoresThatNoDriveCanEarn) {
    Finish(client->WriteLeaderboardRecord(amal, kBoard, 40'000));
    Finish(client->WriteLeaderboardRecord(badr, kBoard, 30'000));
    // The server has to let go of its database before the test opens the same file.
    server.Stop();
    {
        // The inner block closes this connection again before the server starts.
        backend::Database database(server.DataFolder() / "backend.sqlite");
        // Puts the score straight into the table, because a write through the server would be
        // refused.
        database.Run("UPDATE leaderboard_records SET score = ? WHERE owner_id = ?",
                     std::numeric_limits<std::int64_t>::max(), badr->userId);
    }
    server.Start();
    // Badr's record went when the server started, while amal's possible score stayed as it was.
    EXPECT_THAT(Top(), ElementsAre("amal 1 40000"));
}

TEST_F(Leaderboards, ADeletedAccountLeavesNoRecord) {
    Finish(client->WriteLeaderboardRecord(badr, kBoard, 10));
    Finish(client->DeleteAccount(badr));
    // Amal does the reading, as badr's account no longer exists.
    EXPECT_THAT(Top(), IsEmpty());
}

}  // namespace
