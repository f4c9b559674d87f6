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

    backend::SessionPtr SignIn(const std::string& name) {
        auto session = Finish(client->SignInWithDevice("device-" + name, backend::IfUnknown::Create, name));
        NakamaSessionHolder::SetSession(session);
        return session;
    }

    DailyRewardClaimResult Claim(int day, PlayerRewardProgress progress = {}, FirebaseDayReward reward = {"Coins", 1}) {
        return Finish(service.ClaimRewardAsync(day, reward, progress));
    }

    std::optional<PlayerRewardProgress> Stored() { return Finish(service.LoadProgressAsync()).progress; }

    TestBackend server;
    backend::SessionPtr amal;
    std::shared_ptr<backend::Client> client = BackendClientFor(server.Port());
    FirebaseDailyRewardsService& service = scene::NewManager<FirebaseDailyRewardsService>();
};

TEST_F(DailyRewardClaims, PaysOneDayIn24HoursFromTheServersOwnTable) {
    const DailyRewardClaimResult first = Claim(0, {}, {"Gold", 9999});
    ASSERT_TRUE(first.success) << first.error;
    EXPECT_EQ(first.rewardType, "Coins");
    EXPECT_EQ(first.amount, 1500);
    ASSERT_TRUE(first.progress);
    EXPECT_EQ(first.progress->dayIndex, 1);
    EXPECT_EQ(first.progress->lastClaimUtc, DateTime::UtcNow().ticks);
    EXPECT_THAT(first.progress->claimed, ElementsAre(true, false, false, false, false, false, false));
    EXPECT_EQ(Stored()->ToJson(), first.progress->ToJson());

    for (const int day : {0, 1}) {
        const DailyRewardClaimResult again = Claim(day, *first.progress);
        EXPECT_FALSE(again.success);
        EXPECT_EQ(again.error, "Today's reward has already been claimed.");
        EXPECT_FALSE(again.progress);
    }
    Clock::Advance(23 * 3600);
    EXPECT_FALSE(Claim(1, *first.progress).success);
    Clock::Advance(3600);
    const DailyRewardClaimResult next = Claim(1, *first.progress);
    ASSERT_TRUE(next.success) << next.error;
    EXPECT_EQ(next.rewardType, "Key");
    EXPECT_THAT(next.progress->claimed, ElementsAre(true, true, false, false, false, false, false));
}

TEST_F(DailyRewardClaims, TheSeventhDayStartsTheOtherWeek) {
    const struct {
        int week;
        int nextWeek;
        const char* type;
        int amount;
    } cases[] = {{0, 1, "Gold", 25}, {1, 0, "ExclusivePaint", 30}, {7, 0, "ExclusivePaint", 30}};
    for (const auto& [week, nextWeek, type, amount] : cases) {
        const DailyRewardClaimResult turned = Claim(6, {.currentWeek = week, .dayIndex = 6});
        ASSERT_TRUE(turned.success) << turned.error;
        EXPECT_EQ(turned.rewardType, type);
        EXPECT_EQ(turned.amount, amount);
        EXPECT_EQ(turned.progress->currentWeek, nextWeek);
        EXPECT_EQ(turned.progress->dayIndex, 0);
        EXPECT_THAT(turned.progress->claimed, Each(false));
        Clock::Advance(24 * 3600);
    }
}

TEST_F(DailyRewardClaims, RefusesAClaimItCannotReadAndPaysNothing) {
    for (const char* payload :
         {"", "[]", "null", "{\"dayIndex\":7,\"currentWeek\":0}", "{\"dayIndex\":-1,\"currentWeek\":0}",
          "{\"dayIndex\":\"0\",\"currentWeek\":0}", "{\"dayIndex\":0}", "{\"dayIndex\":0.5,\"currentWeek\":0}", "{"}) {
        const auto answer = nlohmann::json::parse(
            Finish(client->CallFunction(NakamaSessionHolder::Session(), "daily_reward_claim", payload)));
        EXPECT_EQ(answer, nlohmann::json::parse(
                              R"({"success":false,"error":"The claim cannot be read.","rewardType":"","amount":0})"))
            << payload;
    }
    EXPECT_TRUE(Claim(0).success);
}

TEST_F(DailyRewardClaims, RacingClaimsGrantOnce) {
    std::vector<Task<DailyRewardClaimResult>> claims;
    for (int i = 0; i < 6; ++i) claims.push_back(service.ClaimRewardAsync(i % 2, FirebaseDayReward{"Coins", 1}, {}));
    DrainUntil([&] { return std::ranges::all_of(claims, &Task<DailyRewardClaimResult>::IsDone); });
    EXPECT_EQ(std::ranges::count_if(claims, [](const auto& claim) { return claim.Result().success; }), 1);
}

TEST_F(DailyRewardClaims, EachUserHasTheirOwnDayAndADeletedAccountTakesItsRow) {
    ASSERT_TRUE(Claim(0).success);
    const auto badr = SignIn("badr");
    EXPECT_TRUE(Claim(0).success);
    EXPECT_EQ(Stored()->dayIndex, 1);

    backend::Database database(server.DataFolder() / "backend.sqlite");
    const auto rowsOf = [&](const std::string& userId) {
        backend::Rows rows = database.Query("SELECT COUNT(*) FROM daily_reward_claims WHERE user_id = ?", userId);
        rows.Next();
        return rows.Integer(0);
    };
    ASSERT_EQ(rowsOf(badr->userId), 1);
    Finish(client->DeleteAccount(badr));
    EXPECT_EQ(rowsOf(badr->userId), 0);
    EXPECT_EQ(rowsOf(amal->userId), 1);
}

}  // namespace
