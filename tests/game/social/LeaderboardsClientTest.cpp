/*
 * Follows scores from the player's stats to the leaderboards of a test backend and back to the
 * screen. Game events and session results go to LeaderboardIntegration, which updates the local
 * stats and submits them to a weekly and a monthly board; LeaderboardHandler reads boards back as
 * view data, and LeaderboardManager draws them. Submissions finish some frames later, so the tests
 * wait for a record or a log line before they check anything.
 */
#include <mutex>

#include "engine/core/Clock.h"
#include "engine/ui/Label.h"
#include "engine/ui/Ui.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/common/EventHandler.h"
#include "game/common/SessionResult.h"
#include "game/playerdata/DataHandler.h"
#include "game/social/leaderboard/LeaderboardHandler.h"
#include "game/social/leaderboard/LeaderboardIntegration.h"
#include "game/social/leaderboard/LeaderboardManager.h"
#include "game/social/leaderboard/LeaderboardRowUI.h"
#include "game/social/leaderboard/NakamaLeaderboardService.h"
#include "net/backend/Client.h"
#include "support/EngineTest.h"
#include "support/FakeHttpServer.h"
#include "support/TestBackend.h"

using namespace SkarvelMirvo::Leaderboard;
using namespace testing;

namespace {

constexpr char kPassword[] = "sand-and-smoke";

// A logged-in player at level 7, with the three leaderboard components running. The save slot is
// selected after the session is set, and the record is filled in before the components are added
// and the first frame runs.
class LeaderboardSubmissions : public EngineTest {
protected:
    LeaderboardSubmissions() {
        NakamaSessionHolder::ConfigureClient(client);
        session = Finish(client->SignInWithEmail("amal@b.co", kPassword, backend::IfUnknown::Create, "amal"));
        store.PrepareForAuthenticatedAccountSwitch();
        NakamaSessionHolder::SetSession(session);
        store.SelectAuthenticatedSaveSlot(session->userId, false, "amal@b.co", true);
        ProgressRecord& record = *store.inGameData;
        // Without this flag the integration would treat the player like a guest and submit
        // nothing.
        record.loggedIn = true;
        record.playerData.currentLevel = 7;
        Object& managers = scene::NewObject("Leaderboards");
        integration = managers.Add<LeaderboardIntegration>();
        managers.Add<NakamaLeaderboardService>();
        managers.Add<LeaderboardHandler>();
        Step();
    }

    /// "score metadata" of the player's record on a board, once both periods hold `expected`.
    std::vector<std::string> Records(LeaderboardType type, const std::string& expected) {
        std::vector<std::string> found;
        Await("the records", [&] {
            // The condition runs again on every poll, so what the last poll found has to go first.
            found.clear();
            for (const LeaderboardPeriod period : kPeriods) {
                const auto id = NakamaLeaderboardService::GetLeaderboardId(type, period);
                for (const auto& record : Finish(client->ListLeaderboardRecords(session, id, 10)).records) {
                    found.push_back(record.score + ' ' + record.metadata);
                }
            }
            // The space after the score makes the match exact: "1" does not accept a record of
            // "15".
            return found.size() == 2 && found[0].starts_with(expected + ' ') && found[1].starts_with(expected + ' ');
        });
        return found;
    }

    PlayerStats& Stats() { return store.inGameData->playerData.playerStats; }

    TestBackend server;
    std::shared_ptr<backend::Client> client = BackendClientFor(server.Port());
    backend::SessionPtr session;
    DataHandler& store = scene::NewManager<DataHandler>();
    ::Ref<LeaderboardIntegration> integration;
};

TEST_F(LeaderboardSubmissions, GoldSpentAddsUpAndReachesBothPeriodsWithThePlayersLevel) {
    Stats().goldSpent = 120;
    integration->TrackGoldSpent(50);
    EXPECT_EQ(Stats().goldSpent, 170);
    EXPECT_THAT(Records(LeaderboardType::TopSpender, "170"), Each(R"(170 {"level":7,"avatarUrl":""})"));

    // One below the largest int, plus 50, would overflow; the total stops at the largest int
    // instead.
    Stats().goldSpent = std::numeric_limits<int>::max() - 1;
    integration->TrackGoldSpent(50);
    EXPECT_EQ(Stats().goldSpent, std::numeric_limits<int>::max());
}

// A guest's pop still counts in the local stats, which go from 1 to 2, but the submission stops
// with two log lines for the one pop, and both boards keep the 1 sent before.
TEST_F(LeaderboardSubmissions, ATyrePopCountsAndAGuestNeverReachesABoard) {
    EventHandler::OnTirePop.Raise();
    EXPECT_EQ(Stats().tiresPopped, 1);
    Records(LeaderboardType::TiresPopped, "1");

    store.inGameData->isGuest = true;
    EventHandler::OnTirePop.Raise();
    RunFor(1);
    EXPECT_EQ(Stats().tiresPopped, 2);
    EXPECT_EQ(LogWatcher::Count("Guest or not logged in"), 2);
    EXPECT_THAT(Records(LeaderboardType::TiresPopped, "1"), SizeIs(2));
}

// Each best is replaced only by a higher value, compared after rounding. A chain of 12.5 rounds to
// the even 12 and leaves 12 stored, 13.5 becomes 14, and 2.5 becomes 2; rounding halves up would
// give 13 and 3. The 400 drift points stay below the stored 900, so that best does not move until
// 1,500 arrives.
TEST_F(LeaderboardSubmissions, ADriveKeepsItsBestsWithTheChainRoundedHalfToEven) {
    struct Case {
        float chain;
        int stored;
        int kept;
    };
    for (const auto& [chain, stored, kept] : {Case{12.5f, 12, 12}, Case{13.5f, 12, 14}, Case{2.5f, 0, 2}}) {
        Stats().longestDriftChain = stored;
        Stats().highestSkarvelPoints = 900;
        integration->SubmitSessionResults({.driftPoints = 400, .longDriftChain = chain});
        EXPECT_EQ(Stats().longestDriftChain, kept) << chain;
        EXPECT_EQ(Stats().highestSkarvelPoints, 900);
    }
    integration->SubmitSessionResults({.driftPoints = 1'500});
    EXPECT_EQ(Stats().highestSkarvelPoints, 1'500);
    Records(LeaderboardType::TrafficHighScore, "1500");
    Records(LeaderboardType::LongestDrift, "14");  // the board keeps the best it was sent

    // With the switch off, a session changes neither the boards nor the local bests, so 9,000
    // leaves 1,500 in place.
    integration->submitOnSessionEnd = false;
    integration->SubmitSessionResults({.driftPoints = 9'000});
    EXPECT_EQ(Stats().highestSkarvelPoints, 1'500);
}

TEST_F(LeaderboardSubmissions, AScoreThatTheServerRefusesReachesNoBoard) {
    LogWatcher::ExpectError("[NakamaLeaderboardService] SubmitScore failed after 3 attempts");
    integration->SubmitSessionResults({.driftPoints = 1'500});
    // A good score has to be on both boards first, so that the refused one has something it could
    // wrongly replace.
    Records(LeaderboardType::TrafficHighScore, "1500");
    // More than any drive banks, as a modified game might claim.
    integration->SubmitSessionResults({.driftPoints = 2'000'000'000});
    // One failure comes from each period's board. Reading the boards before both are logged could
    // pass merely because the large score was still on its way.
    Await("both refusals", [] { return LogWatcher::Count("SubmitScore failed after 3 attempts") == 2; });
    for (const LeaderboardPeriod period : kPeriods) {
        const LeaderboardViewData view =
            Finish(LeaderboardHandler::GetLeaderboardData(LeaderboardType::TrafficHighScore, period));
        ASSERT_THAT(view.entries, SizeIs(1));
        EXPECT_EQ(view.entries[0].score, 1'500);
    }
}

// Records are written straight to the weekly board, past the integration. Badr's 300 ranks first
// with level 12 from its metadata; amal's 200 carries no metadata and so shows level 0. The
// monthly board has no records and reports the special value for no reset time.
TEST_F(LeaderboardSubmissions, ABoardShowsBestFirstWithItsResetTime) {
    const auto badr = Finish(client->SignInWithEmail("badr@b.co", kPassword, backend::IfUnknown::Create, "badr"));
    Finish(client->WriteLeaderboardRecord(badr, "weekly_longestdrift", 300, 0, R"({"level":12})"));
    Finish(client->WriteLeaderboardRecord(session, "weekly_longestdrift", 200));
    const LeaderboardViewData view =
        Finish(LeaderboardHandler::GetLeaderboardData(LeaderboardType::LongestDrift, LeaderboardPeriod::Weekly));
    ASSERT_THAT(view.entries, SizeIs(2));
    EXPECT_THAT(view.entries[0], FieldsAre(badr->userId, "badr", 12, 300, 1, "", Gt(0)));
    EXPECT_THAT(view.entries[1], FieldsAre(session->userId, "amal", 0, 200, 2, "", Gt(0)));
    EXPECT_GT(view.resetTime, DateTime::UtcNow());
    EXPECT_LE(view.resetTime, DateTime::UtcNow().AddDays(7));

    const LeaderboardViewData empty =
        Finish(LeaderboardHandler::GetLeaderboardData(LeaderboardType::LongestDrift, LeaderboardPeriod::Monthly));
    EXPECT_THAT(empty.entries, IsEmpty());
    EXPECT_EQ(empty.resetTime, LeaderboardViewData::kNoResetTime);
}

// A field that cannot be read falls back to zero while the others survive. The score "12x" gives
// 0, not 12, because the whole text must be a number. A level too large for 32 bits is clamped to
// the maximum, and one day after the epoch becomes 86,400 seconds.
TEST(LeaderboardRecord, OneWritersBadMetadataOrNumbersSpoilOnlyTheirOwnEntry) {
    backend::LeaderboardRecord record{
        .ownerId = "u", .username = "amal", .score = "12x", .rank = "3", .metadata = "not json", .createTime = ""};
    EXPECT_THAT(NakamaLeaderboardService::ToEntry(record), FieldsAre("u", "amal", 0, 0, 3, "", 0));
    record.metadata = R"({"level":99999999999,"avatarUrl":"a"})";
    record.createTime = "1970-01-02T00:00:00Z";
    EXPECT_THAT(NakamaLeaderboardService::ToEntry(record), FieldsAre("u", "amal", INT32_MAX, 0, 3, "a", 86'400));
    EXPECT_EQ((LeaderboardMetadata{7, ""}.ToJson()), R"({"level":7,"avatarUrl":""})");
}

TEST_F(LeaderboardSubmissions, ASubmissionTriesThreeTimesWaitingTwoAndThenFourSeconds) {
    // The server's handler and the test share the list of attempts, so the handler takes a lock.
    // Both are declared before the server and therefore outlive it.
    std::mutex lock;
    std::vector<double> attempts;
    const FakeHttpServer flaky([&](const std::string&) {
        const std::lock_guard held(lock);
        attempts.push_back(Clock::Realtime());
        // The list already includes the current request: sizes 1 and 2 get a 503, and the third
        // gets the success.
        return attempts.size() < 3 ? HttpAnswer(503, "") : HttpAnswer(200, "{}");
    });
    // The session from the real backend stays in use; only the client now points at the failing
    // server.
    NakamaSessionHolder::ConfigureClient(BackendClientFor(flaky.Port()));
    const Task<bool> submitted =
        NakamaLeaderboardService::SubmitScore(LeaderboardType::TiresPopped, LeaderboardPeriod::Weekly, 5, 1, "");
    Await("the submission", [&] { return submitted.IsDone(); });
    EXPECT_TRUE(submitted.Result());
    ASSERT_THAT(attempts, SizeIs(3));
    // The wait doubles from 2 to 4 seconds, with 0.2 allowed for frames and the network.
    EXPECT_NEAR(attempts[1] - attempts[0], 2, 0.2);
    EXPECT_NEAR(attempts[2] - attempts[1], 4, 0.2);
    EXPECT_EQ(LogWatcher::Count("(attempt 3)"), 1);
}

/// A row with the labels that the tests read.
void BuildRow(Object& root) {
    auto& row = root.Add<LeaderboardRowUI>();
    row.rankText = ui::Label(root);
    row.nameText = ui::Label(root);
    row.scoreText = ui::Label(root);
    row.meHighlight = root.AddChild("Me");
}

/// "rank name score", with "*" for the player's own.
std::string Shown(const LeaderboardRowUI& row) {
    return row.rankText->GetText() + ' ' + row.nameText->GetText() + ' ' + row.scoreText->GetText() +
           (row.meHighlight->IsActiveSelf() ? " *" : "");
}

// Drives the whole panel with two players on the experience board and one on the tyres board. The
// differing counts matter: a list of one and then two rows tells the test which board has been
// drawn.
TEST_F(LeaderboardSubmissions, ThePanelShowsTheChosenBoardOnThePodiumAndInTheList) {
    const auto badr = Finish(client->SignInWithEmail("badr@b.co", kPassword, backend::IfUnknown::Create, "بدر"));
    Clock::Advance(4 * 3600);  // players of some hours, whose experience the board takes
    Finish(client->WriteLeaderboardRecord(badr, "weekly_mostexperienced", 12'000));
    Finish(client->WriteLeaderboardRecord(session, "weekly_mostexperienced", 1'500));
    Finish(client->WriteLeaderboardRecord(session, "weekly_tirespopped", 3));

    Canvas& canvas = ui::ScreenCanvas("Canvas");
    Object& root = canvas.GetObject().AddChild("Panel");
    // The panel is added while its object is inactive, so that it does not start before its
    // buttons, podium rows, list and prefab are set. Activating the object below starts it on the
    // weekly tyres board.
    root.SetActive(false);
    auto& panel = root.Add<LeaderboardManager>();
    for (int i = 0; i < 6; ++i) panel.CategoryButtons.push_back(ui::Tab(canvas, "c"));
    for (auto* place : {&panel.rank1UI, &panel.rank2UI, &panel.rank3UI}) {
        Object& podium = root.AddChild("Place");
        BuildRow(podium);
        *place = podium.Get<LeaderboardRowUI>();
    }
    panel.scrollContent = root.AddChild("List");
    panel.rowPrefab = {"Record", BuildRow};
    panel.scoreLabelText = ui::Label(canvas);
    root.SetActive(true);
    Await("the tyres board", [&] { return panel.spawnedRows.size() == 1; });
    EXPECT_EQ(Shown(*panel.rank1UI), "1 amal 3 *");

    panel.SwitchToCategory(5);
    Await("the experience board", [&] { return panel.spawnedRows.size() == 2; });
    EXPECT_EQ(panel.scoreLabelText->GetText(), "XP");
    EXPECT_EQ(Shown(*panel.rank1UI), "1 بدر 12,000");
    EXPECT_EQ(Shown(*panel.rank2UI), "2 amal 1,500 *");
    // With two entries, the third podium place shows its placeholder rather than a row left from
    // another board.
    EXPECT_EQ(Shown(*panel.rank3UI), "0 --- 0");
    // The list repeats the podium's entries, so its second row is rank 2 and not rank 4.
    EXPECT_EQ(Shown(*panel.spawnedRows[1]), "2 amal 1,500 *");
}

// Leftover seconds are dropped: 183,890 seconds are 2 days, 3 hours, 4 minutes and 50 seconds,
// shown without the 50. Half a second left still uses the spaced format, while zero or a past time
// uses the compact one. Days are not folded into months, so 40 stays 40.
TEST(LeaderboardCountdown, ShowsDaysHoursAndMinutesLeftUntilTheReset) {
    const DateTime now = *DateTime::Parse("2031-05-07T10:00:00Z");
    struct Case {
        double seconds;
        const char* shown;
    };
    for (const auto& [seconds, shown] :
         {Case{2 * 86'400 + 3 * 3'600 + 4 * 60 + 50, "02 d : 03 h : 04 m"}, Case{30, "00 d : 00 h : 00 m"},
          Case{0.5, "00 d : 00 h : 00 m"}, Case{0, "00d : 00h : 00m"}, Case{-5, "00d : 00h : 00m"},
          Case{40 * 86'400, "40 d : 00 h : 00 m"}}) {
        EXPECT_EQ(LeaderboardManager::FormatTimeRemaining(now.AddSeconds(seconds), now), shown) << seconds;
    }
    EXPECT_EQ(LeaderboardManager::FormatTimeRemaining(LeaderboardViewData::kNoResetTime, now), "--d : --h : --m");
    // The smallest 64-bit value has no positive counterpart, so grouping its digits must not rely
    // on negating it as a signed number.
    EXPECT_EQ(GroupThousands(std::numeric_limits<int64_t>::min()), "-9,223,372,036,854,775,808");
}

}  // namespace
