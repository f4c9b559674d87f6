/*
 * Tests the daily reward claim end to end: the game's service sends claims through a real client
 * to a test server, which decides what is paid and when. Game and server read the same test clock,
 * so advancing it ages a claim on both sides. Claims go out under the session held by
 * NakamaSessionHolder, so the last player signed in is the one who claims. Some tests also open
 * the server's database directly, to rebuild an older layout or count rows.
 */
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/economy/dailyreward/FirebaseDailyRewardsService.h"
#include "net/backend/Client.h"
#include "server/backend/store/Database.h"
#include "support/EngineTest.h"
#include "support/TestBackend.h"

using namespace testing;

namespace {

/// The game's claims against the real server, which pays from the shipped weeks: day 1 of the first week is 1500
/// coins, day 7 is 25 gold.
class DailyRewardClaims : public EngineTest {
protected:
    DailyRewardClaims() {
        Clock::SetUtcTicks(DateTime::Parse("2031-05-06T10:00:00Z")->ticks);
        NakamaSessionHolder::ConfigureClient(client);
        amal = SignIn("amal");
    }

    // The device id is built from the name, so a name stands for one account. Storing the session
    // redirects later service calls to that account, which is how a test switches players.
    backend::SessionPtr SignIn(const std::string& name) {
        auto session = Finish(client->SignInWithDevice("device-" + name, backend::IfUnknown::Create, name));
        NakamaSessionHolder::SetSession(session);
        return session;
    }

    // The reward passed here is only what the game says it expects; the default of 1 coin differs
    // from every amount of coins the server pays in these tests.
    DailyRewardClaimResult Claim(int day, PlayerRewardProgress progress = {}, FirebaseDayReward reward = {"Coins", 1}) {
        return Finish(service.ClaimRewardAsync(day, reward, progress));
    }

    std::optional<PlayerRewardProgress> Stored() { return Finish(service.LoadProgressAsync()).progress; }

    // Declared before the client, which is built from the server's port; members are initialised
    // in declaration order.
    TestBackend server;
    backend::SessionPtr amal;
    std::shared_ptr<backend::Client> client = BackendClientFor(server.Port());
    FirebaseDailyRewardsService& service = scene::NewManager<FirebaseDailyRewardsService>();
};

TEST_F(DailyRewardClaims, PaysOneDayIn24HoursFromTheServersOwnTable) {
    // The claim names 9999 gold, yet the answer must be the 1500 coins of the server's own first
    // day.
    const DailyRewardClaimResult first = Claim(0, {}, {"Gold", 9999});
    ASSERT_TRUE(first.success) << first.error;
    EXPECT_EQ(first.rewardType, "Coins");
    EXPECT_EQ(first.amount, 1500);
    ASSERT_TRUE(first.progress);
    EXPECT_EQ(first.progress->dayIndex, 1);
    // Equal to the tick: the server stamps the claim from the test clock, which has not moved
    // since.
    EXPECT_EQ(first.progress->lastClaimUtc, DateTime::UtcNow().ticks);
    EXPECT_THAT(first.progress->claimed, ElementsAre(true, false, false, false, false, false, false));
    EXPECT_EQ(Stored()->ToJson(), first.progress->ToJson());

    // Neither the day just paid nor the following one may be claimed now, and a refusal carries no
    // progress that the game could store.
    for (const int day : {0, 1}) {
        const DailyRewardClaimResult again = Claim(day, *first.progress);
        EXPECT_FALSE(again.success);
        EXPECT_EQ(again.error, "Today's reward has already been claimed.");
        EXPECT_FALSE(again.progress);
    }
    Clock::Advance(23 * 3600);
    EXPECT_FALSE(Claim(1, *first.progress).success);
    // 23 + 1 hours make exactly 24, which is already enough.
    Clock::Advance(3600);
    const DailyRewardClaimResult next = Claim(1, *first.progress);
    ASSERT_TRUE(next.success) << next.error;
    EXPECT_EQ(next.rewardType, "Key");
    EXPECT_THAT(next.progress->claimed, ElementsAre(true, true, false, false, false, false, false));
}

TEST_F(DailyRewardClaims, PaysTheDaysInTheirOrderWhicheverDayTheClaimNames) {
    // A new player's claim of the other week's seventh day, every day: the server pays the day due by its own record.
    const std::pair<const char*, int> paid[] = {{"Coins", 1500}, {"Key", 1},   {"Coins", 1000}, {"Gold", 10},
                                                {"Coins", 2000}, {"Gold", 15}, {"Gold", 25},    {"Coins", 2000}};
    for (int day = 0; day < 8; ++day) {
        const DailyRewardClaimResult claim = Claim(6, {.currentWeek = 1, .dayIndex = 6}, {"ExclusivePaint", 30});
        ASSERT_TRUE(claim.success) << claim.error;
        EXPECT_EQ(claim.rewardType, paid[day].first) << day;
        EXPECT_EQ(claim.amount, paid[day].second) << day;
        // The progress points at the next day to pay. After the seventh claim (day = 6) that is
        // index 0 of week 1, and after the eighth it is index 1 of the same week.
        EXPECT_EQ(claim.progress->currentWeek, day < 6 ? 0 : 1);
        EXPECT_EQ(claim.progress->dayIndex, (day + 1) % 7);
        Clock::Advance(24 * 3600);
    }
    // The eighth claim opened a new week, so the claimed marks start over with one day set.
    EXPECT_THAT(Stored()->claimed, ElementsAre(true, false, false, false, false, false, false));
}

TEST_F(DailyRewardClaims, AProgressUploadedAfterAClaimOnTheDeviceMovesTheWeekOnADayIn24Hours) {
    const auto upload = [&](PlayerRewardProgress progress) { return Finish(service.SaveProgressAsync(progress)); };
    ASSERT_TRUE(Claim(0).success);

    // The server out of reach a day later: the game pays day 2 itself, and uploads its progress once it can.
    Clock::Advance(24 * 3600);
    // Kept from before the next three hours pass, so the upload reports when the device paid and
    // not when it was sent.
    const std::int64_t offlineClaim = DateTime::UtcNow().ticks;
    Clock::Advance(3 * 3600);
    ASSERT_TRUE(upload({.dayIndex = 2, .lastClaimUtc = offlineClaim, .claimed = {true, true}}));
    // Only 3 hours have passed since the claim on the device. The 21 added below complete the 24.
    EXPECT_FALSE(Claim(2).success);
    Clock::Advance(21 * 3600);
    EXPECT_EQ(Claim(2).rewardType, "Coins");  // day 3's 1000 coins, due 24 hours after the claim on the device

    // A modified game's uploads: the week's last day at once, and again after a day with a claim time of long ago.
    ASSERT_TRUE(upload({.dayIndex = 6, .lastClaimUtc = 1}));
    // The claim above left the place at index 3. The first upload came at the same moment and
    // moves nothing on.
    Clock::Advance(24 * 3600);
    ASSERT_TRUE(upload({.dayIndex = 6, .lastClaimUtc = 1}));
    // The second upload came a day later and counts as one day claimed at that moment, moving the
    // place from 3 to 4. Had the uploaded time of 1 been believed, this claim would be paid at
    // once.
    EXPECT_FALSE(Claim(6).success);
    Clock::Advance(24 * 3600);
    const DailyRewardClaimResult next = Claim(6, {.currentWeek = 1, .dayIndex = 6});
    EXPECT_EQ(next.rewardType, "Coins");
    EXPECT_EQ(next.amount, 2000);
    // Index 4 was paid, its 2000 coins, so 5 is next, although the uploads said 6.
    EXPECT_EQ(next.progress->dayIndex, 5);
}

TEST_F(DailyRewardClaims, AServerUpgradeKeepsEachPlayersPlaceInTheWeek) {
    ASSERT_TRUE(Claim(0).success);
    Clock::Advance(24 * 3600);
    ASSERT_TRUE(Claim(1).success);
    const std::int64_t lastClaim = DateTime::UtcNow().ticks;
    // The server is stopped before its database is rebuilt, so that the start below finds the old
    // layout and has to convert it.
    server.Stop();
    {
        // As the server before it left the database: the time of the last claim, and the progress object it wrote.
        backend::Database database(server.DataFolder() / "backend.sqlite");
        database.Execute("DROP TABLE daily_reward_places");
        database.Execute(R"(
            CREATE TABLE daily_reward_claims (
                user_id TEXT PRIMARY KEY REFERENCES users(id) ON DELETE CASCADE,
                claimed_at INTEGER NOT NULL))");
        database.Run("INSERT INTO daily_reward_claims VALUES (?, ?)", amal->userId, lastClaim);
    }
    server.Start();
    // Refused because the time of the last claim survived the conversion. A day later the 1000
    // coins of index 2 show that the place survived too, whatever day the claim names.
    EXPECT_FALSE(Claim(2).success);
    Clock::Advance(24 * 3600);
    EXPECT_EQ(Claim(0).amount, 1000);
}

TEST_F(DailyRewardClaims, RefusesAClaimItCannotReadAndPaysNothing) {
    // Covers non-objects, an index on either side of 0 to 6, an index given as text or as a
    // fraction, a missing week and cut-off JSON. They get an ordinary answer with success false,
    // so the call itself does not fail.
    for (const char* payload :
         {"", "[]", "null", "{\"dayIndex\":7,\"currentWeek\":0}", "{\"dayIndex\":-1,\"currentWeek\":0}",
          "{\"dayIndex\":\"0\",\"currentWeek\":0}", "{\"dayIndex\":0}", "{\"dayIndex\":0.5,\"currentWeek\":0}", "{"}) {
        const auto answer = nlohmann::json::parse(
            Finish(client->CallFunction(NakamaSessionHolder::Session(), "daily_reward_claim", payload)));
        EXPECT_EQ(answer, nlohmann::json::parse(
                              R"({"success":false,"error":"The claim cannot be read.","rewardType":"","amount":0})"))
            << payload;
    }
    // The refusals left no claim behind, so the first day is still payable at the same clock time.
    EXPECT_TRUE(Claim(0).success);
}

TEST_F(DailyRewardClaims, RacingClaimsGrantOnce) {
    std::vector<Task<DailyRewardClaimResult>> claims;
    // The six claims start without waiting for one another and alternate between days 0 and 1. The
    // clock stands still, so a second grant could only come from two claims both passing the
    // 24-hour check before either was recorded.
    for (int i = 0; i < 6; ++i) claims.push_back(service.ClaimRewardAsync(i % 2, FirebaseDayReward{"Coins", 1}, {}));
    DrainUntil([&] { return std::ranges::all_of(claims, &Task<DailyRewardClaimResult>::IsDone); });
    EXPECT_EQ(std::ranges::count_if(claims, [](const auto& claim) { return claim.Result().success; }), 1);
}

TEST_F(DailyRewardClaims, EachUserHasTheirOwnDayAndADeletedAccountTakesItsRow) {
    ASSERT_TRUE(Claim(0).success);
    const auto badr = SignIn("badr");
    // Succeeds at the same clock time as the first player's claim, so the 24 hours are counted per
    // user.
    EXPECT_TRUE(Claim(0).success);
    EXPECT_EQ(Stored()->dayIndex, 1);

    backend::Database database(server.DataFolder() / "backend.sqlite");
    const auto rowsOf = [&](const std::string& userId) {
        backend::Rows rows = database.Query("SELECT COUNT(*) FROM daily_reward_places WHERE user_id = ?", userId);
        // A COUNT query always yields one row, but the cursor has to step onto it before the value
        // can be read.
        rows.Next();
        return rows.Integer(0);
    };
    ASSERT_EQ(rowsOf(badr->userId), 1);
    Finish(client->DeleteAccount(badr));
    EXPECT_EQ(rowsOf(badr->userId), 0);
    EXPECT_EQ(rowsOf(amal->userId), 1);
}

}  // namespace
