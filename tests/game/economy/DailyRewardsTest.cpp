/*
 * Tests the game's side of daily rewards: resolving reward names, choosing the active week,
 * judging the device's stored progress, and running the popup's claims. The DailyRewards fixture
 * signs in directly at a real test server but sends the game's own traffic through a proxy, which
 * can swap in a forged answer to a claim. Claims then either credit the player from the server's
 * answer, fall back to a claim on the device, or pay nothing. Progress kept in Preferences links
 * the runs, under one key for the device's copy and another for progress still to be uploaded.
 */
#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/economy/dailyreward/DailyRewardLoaders.h"
#include "game/economy/dailyreward/DailyRewardsManager.h"
#include "game/economy/dailyreward/FirebaseDailyRewardsService.h"
#include "game/playerdata/DataHandler.h"
#include "net/backend/Client.h"
#include "support/EngineTest.h"
#include "support/FakeHttpServer.h"
#include "support/TestBackend.h"
#include "support/TestClock.h"

using namespace testing;

namespace {

constexpr const char* kLocal = DailyRewardsManager::LocalProgressPrefsKey;
constexpr const char* kPending = DailyRewardsManager::PendingProgressPrefsKey;

// Names match without regard to case or surrounding spaces. Numbers resolve only inside the enum,
// where 4 is the last value, so "5" and "12" give nothing instead of an enum value without a
// meaning.
TEST(RewardTypeNames, OnlyTheFiveKindsTheirAliasesAndTheirNumbersResolve) {
    const std::pair<const char*, std::optional<RewardTypes>> cases[] = {{"Coins", RewardTypes::Coins},
                                                                        {" crate_key ", RewardTypes::CrateKey},
                                                                        {"chest", RewardTypes::CrateKey},
                                                                        {"KEYS", RewardTypes::Key},
                                                                        {"paint", RewardTypes::ExclusivePaint},
                                                                        {"3", RewardTypes::Gold},
                                                                        {"4", RewardTypes::ExclusivePaint},
                                                                        {"5", std::nullopt},
                                                                        {"12", std::nullopt},
                                                                        {"", std::nullopt},
                                                                        {"gems", std::nullopt}};
    for (const auto& [name, type] : cases) EXPECT_EQ(DailyRewardsManager::TryResolveRewardType(name), type) << name;
}

// Even ISO weeks give WeekB and odd ones WeekA. Since week 53 is followed by week 1, both odd,
// WeekA runs for two weeks in a row at this turn of the year, and the tests hold the code to that.
TEST(RewardWeeks, TheActiveWeekFollowsTheIsoWeekOfTheUtcDateIn2026sWeek53) {
    Clock::UseVirtual();
    struct Case {
        const char* now;
        const char* week;
    };
    // Week 52 of 2026 is even, 53 odd and week 1 of 2027 odd again. In Riyadh 21:00 UTC on a Sunday is Monday.
    const Case cases[] = {{"2026-12-27T23:59:59Z", "WeekB"}, {"2026-12-28T00:00:00Z", "WeekA"},
                          {"2027-01-03T23:59:59Z", "WeekA"}, {"2027-01-04T00:00:00Z", "WeekA"},
                          {"2027-01-10T21:00:00Z", "WeekA"}, {"2027-01-11T00:00:00Z", "WeekB"}};
    // The expected names are the same in both zones. At 21:00 UTC on 10 January 2027 Riyadh has
    // already entered week 2, so using the local date would give WeekB there.
    for (const char* zone : {"UTC", "Asia/Riyadh"}) {
        const TestClock::InZone in(zone);
        for (const auto& [now, week] : cases) {
            Clock::SetUtcTicks(DateTime::Parse(now)->ticks);
            EXPECT_EQ(FirebaseDailyRewardLoader::LoadActiveWeekName(), week) << now << " in " << zone;
        }
    }
}

class DeviceCopy : public EngineTest {};

TEST_F(DeviceCopy, AnswersForTheDotBeforeThePopupHasRun) {
    const std::int64_t now = DateTime::UtcNow().ticks;
    // Day 0 is marked claimed while the index still points at it and no claim time is set, so the
    // mark alone must block the claim.
    const std::string claimedDay0 =
        PlayerRewardProgress{.dayIndex = 0, .claimed = {true, false, false, false, false, false, false}}.ToJson();
    // Missing progress and "null" count as a new player, who may claim, but unreadable text does
    // not. A claimed list of the wrong length does not block a claim, exactly one day since the
    // last claim is enough, and a time beyond the largest DateTime must not lock the player out.
    const struct {
        std::optional<std::string> stored;
        bool canClaim;
    } cases[] = {
        {std::nullopt, true},
        {"not json", false},
        {"null", true},
        {R"({"dayIndex":1,"claimed":[true,false,false]})", true},
        {claimedDay0, false},
        {PlayerRewardProgress{.dayIndex = 1, .lastClaimUtc = now - DateTime::kTicksPerHour}.ToJson(), false},
        {PlayerRewardProgress{.dayIndex = 1, .lastClaimUtc = now - DateTime::kTicksPerDay}.ToJson(), true},
        {PlayerRewardProgress{.dayIndex = 1, .lastClaimUtc = DateTime::kMaxTicks + 1}.ToJson(), true},
    };
    // The case without a stored value deletes the key, so that nothing from an earlier case or
    // test is read in its place.
    for (const auto& [stored, canClaim] : cases) {
        if (stored)
            Preferences::SetString(kLocal, *stored);
        else
            Preferences::Delete(kLocal);
        EXPECT_EQ(DailyRewardsManager::CheckCanClaimFromLocalData(24), canClaim) << stored.value_or("(none)");
    }
}

/// The popup, without its cards, against the real server behind a proxy that can stand in for it.
class DailyRewards : public EngineTest {
protected:
    // The loader and the popup share one table, so a claim paid on the device and the cards agree.
    // The popup stays open after a claim, which lets a test claim again without reopening it.
    DailyRewards() {
        Clock::SetUtcTicks(DateTime::Parse("2031-05-06T10:00:00Z")->ticks);
        NakamaSessionHolder::ConfigureClient(BackendClientFor(proxy.Port()));
        loader.rewardsData = weeks;
        popup.weeklyRewardsData = weeks;
        popup.autoCloseAfterClaim = false;
    }

    // Signs in at the server's own port, past the proxy. The store is prepared before the session
    // changes, and the save slot is chosen afterwards by the new user's id.
    void SignIn() {
        const auto session =
            Finish(BackendClientFor(server.Port())->SignInWithDevice("rewards", backend::IfUnknown::Create));
        store.PrepareForAuthenticatedAccountSwitch();
        NakamaSessionHolder::SetSession(session);
        store.SelectAuthenticatedSaveSlot(session->userId, true, "", true);
    }

    /// Opens the popup, as the rewards window does, and waits for its start-up.
    void Open() {
        popup.GetObject().SetActive(true);
        Await("the popup's start-up", [&] { return popup.IsStartupComplete(); });
    }

    /// Claims the day on offer and waits for the claim to end.
    void Claim() {
        popup.ClaimCurrentAvailable();
        Await("the claim", [&] { return !popup.IsClaimInFlight(); });
    }

    // With no forged text, or for requests other than function calls, the bytes go to the real
    // server and its reply comes back unchanged. Loading and saving progress therefore keep
    // working while a claim's answer is forged.
    std::string Relay(const std::string& request) {
        if (forged.empty() || request.find("/v2/rpc/") == std::string::npos)
            return RawConnection(server.Port()).Send(request).ReadToEnd();
        // The forged text travels as a string inside a valid envelope, so even "not json" arrives
        // as a successful call whose payload cannot be parsed.
        return HttpAnswer(200, nlohmann::json{{"id", "daily_reward_claim"}, {"payload", forged}}.dump());
    }

    PlayerData& Progress() { return store.inGameData->playerData; }

    // Only the first two days of the first week are given rewards, so tests that pay from this
    // table stay within them.
    static std::shared_ptr<const RewardsData> Weeks() {
        RewardsData data;
        data.dailyRewrdsWeek = {
            {{RewardsData::WeekData{RewardTypes::Coins, 1500}, RewardsData::WeekData{RewardTypes::Key, 1}}}};
        return std::make_shared<RewardsData>(data);
    }

    // The server and the forged text come before the proxy, because the proxy's handler reads both
    // and can be called as soon as it exists. Destruction runs the other way round, so the proxy
    // goes first.
    TestBackend server;
    std::string forged;
    FakeHttpServer proxy{std::bind_front(&DailyRewards::Relay, this)};
    std::shared_ptr<const RewardsData> weeks = Weeks();
    DataHandler& store = scene::NewManager<DataHandler>();
    FirebaseDailyRewardsService& service = scene::NewManager<FirebaseDailyRewardsService>();
    FirebaseDailyRewardLoader& loader = scene::NewManager<FirebaseDailyRewardLoader>();
    // The object is switched off before the popup is added, so start-up waits for Open. A test can
    // sign in, go offline or store preferences first and have start-up see it.
    DailyRewardsManager& popup = []() -> DailyRewardsManager& {
        Object& object = scene::NewObject("Daily Rewards");
        object.SetActive(false);
        return object.Add<DailyRewardsManager>();
    }();
};

TEST_F(DailyRewards, TheServerGrantsADayAndTheNextOneWaits24Hours) {
    SignIn();
    Preferences::SetString(kPending, PlayerRewardProgress{}.ToJson());  // an older claim, still on its way
    Open();
    EXPECT_TRUE(popup.CanClaimNow());
    // Gains are measured against the balance before the claim, so the tests do not depend on what
    // a new player starts with.
    const int coins = Progress().coins;
    Claim();
    EXPECT_EQ(Progress().coins, coins + 1500);
    EXPECT_EQ(popup.nextDayIndex, 1);
    EXPECT_FALSE(popup.CanClaimNow());
    // The older pending progress must be gone, or it could later be uploaded over the newer claim.
    EXPECT_FALSE(Preferences::Has(kPending));
    EXPECT_FALSE(DailyRewardsManager::CheckCanClaimFromLocalData(24));

    // Day 0 is already claimed and day 1 is not due yet, so neither call may even start a claim.
    popup.ClaimDay(0);
    popup.ClaimDay(1);
    EXPECT_FALSE(popup.IsClaimInFlight());
    Clock::Advance(24 * 3600);
    EXPECT_TRUE(popup.CanClaimNow());
    const int keys = Progress().keys;
    popup.ClaimCurrentAvailable();
    popup.ClaimCurrentAvailable();  // tapped twice: one claim
    Await("the claim", [&] { return !popup.IsClaimInFlight(); });
    EXPECT_EQ(Progress().keys, keys + 1);
    EXPECT_EQ(popup.nextDayIndex, 2);
}

// The wait is counted in elapsed time, not in calendar days. After a claim at 23:30 in Riyadh, 1
// hour later is past midnight there and 4 hours later is past midnight in UTC, and neither opens
// the next day.
TEST_F(DailyRewards, TheNextDayWaitsItsFull24HoursAcrossBothMidnightsInRiyadh) {
    const TestClock::InZone riyadh("Asia/Riyadh");
    Clock::SetUtcTicks(DateTime::Parse("2031-05-06T20:30:00Z")->ticks);  // 23:30 in Riyadh
    SignIn();
    Open();
    Claim();
    ASSERT_EQ(popup.nextDayIndex, 1);
    const DateTime claimed = DateTime::UtcNow();
    // The last value is one minute short of 24 hours.
    for (const double hours : {1., 4., 24. - 1. / 60}) {
        Clock::SetUtcTicks(claimed.AddHours(hours).ticks);
        EXPECT_FALSE(popup.CanClaimNow()) << hours << " h after the claim";
    }
    Clock::SetUtcTicks(claimed.AddHours(24).ticks);
    EXPECT_TRUE(popup.CanClaimNow());
    Claim();
    EXPECT_EQ(popup.nextDayIndex, 2);
}

TEST_F(DailyRewards, WithoutASessionTheDeviceClaimsOnceAndKeepsItsCopy) {
    // No sign-in comes first, so the claim finds no session and is paid from the device's own
    // table.
    Open();
    const int coins = Progress().coins;
    Claim();
    EXPECT_EQ(Progress().coins, coins + 1500);
    EXPECT_EQ(LogWatcher::Count("applying local claim fallback: Backend session not ready."), 1);
    ASSERT_TRUE(Preferences::Has(kLocal));

    // The next visit must not begin again at day 1.
    Restart();
    // The scene starts anew, so the managers are created again and the fixture's own references
    // are not used from here on. What carries over is what Preferences kept.
    scene::NewManager<DataHandler>();
    scene::NewManager<FirebaseDailyRewardsService>();
    scene::NewManager<FirebaseDailyRewardLoader>().rewardsData = weeks;
    // This object is active from the start, so start-up runs without a call to Open. The table is
    // set straight away, before Await lets the engine run.
    auto& again = scene::NewObject("Daily Rewards").Add<DailyRewardsManager>();
    again.weeklyRewardsData = weeks;
    Await("the popup's start-up", [&] { return again.IsStartupComplete(); });
    EXPECT_EQ(again.nextDayIndex, 1);
    EXPECT_FALSE(again.CanClaimNow());
}

TEST_F(DailyRewards, OfflineTheDeviceClaimsAndTheProgressWaitsForTheServer) {
    SignIn();
    // Goes offline after signing in, so a session exists and only the connection is missing.
    platform::SimulateOffline(true);
    Open();
    const int coins = Progress().coins;
    Claim();
    platform::SimulateOffline(false);
    EXPECT_EQ(Progress().coins, coins + 1500);
    // The claim was paid on the device, so its progress is held under the pending key until the
    // server has it.
    ASSERT_TRUE(Preferences::Has(kPending));

    // The test clock has to be moved by hand for the upload to fall due. The key disappearing is
    // the sign that it went through.
    Clock::Advance(11);
    Await("the upload", [&] { return !Preferences::Has(kPending); });
    const auto stored = Finish(service.LoadProgressAsync());
    // Checks where the progress came from, since the device's own copy would show index 1 as well.
    EXPECT_EQ(stored.source, FirebaseDailyRewardsService::Source::Server);
    EXPECT_EQ(stored.progress.dayIndex, 1);
}

TEST_F(DailyRewards, RefusalsAndOddAnswersPayNothing) {
    SignIn();
    Open();
    const int coins = Progress().coins;
    const std::string later =
        PlayerRewardProgress{.dayIndex = 1, .claimed = {true, false, false, false, false, false, false}}.ToJson();
    // A refusal without a reason gets a default text. Type 7 lies outside the enum, so nothing is
    // paid although the amount and progress look valid. The last answer fails while being parsed.
    const std::pair<std::string, const char*> answers[] = {
        {R"({"success":false})", "Server rejected reward claim: Server rejected daily reward claim."},
        {R"({"success":true,"rewardType":"7","amount":50,"progress":)" + later + "}", "Unsupported reward type '7'."},
        {"not json", "[DailyReward] ClaimRewardAsync failed:"},
    };
    // The answer that cannot be parsed is logged as an error, so that error is announced before
    // the loop.
    LogWatcher::ExpectError("[DailyReward] ClaimRewardAsync failed:");
    for (const auto& [answer, logged] : answers) {
        forged = answer;
        Claim();
        EXPECT_EQ(LogWatcher::Count(logged), 1) << answer;
        EXPECT_EQ(Progress().coins, coins);
        // The second answer carries progress with index 1, and it must not be taken over when its
        // reward cannot be paid.
        EXPECT_EQ(popup.nextDayIndex, 0);
    }

    forged.clear();
    // A signed-in player whose server does not answer is not paid on the device, unlike one whose
    // device is offline. The day stays on offer for another try.
    server.Stop();
    Claim();
    EXPECT_EQ(LogWatcher::Count("[DailyRewards] Server rejected reward claim:"), 3);
    EXPECT_EQ(Progress().coins, coins);
    EXPECT_TRUE(popup.CanClaimNow());
}

TEST_F(DailyRewards, AnAnswerThatHoldsNothingIsClaimedOnTheDevice) {
    SignIn();
    Open();
    const int coins = Progress().coins;
    // This is valid JSON but holds no claim result, so the popup treats it as no answer at all and
    // claims on the device, where a refusal would pay nothing.
    forged = "null";
    Claim();
    EXPECT_EQ(LogWatcher::Count("applying local claim fallback: Invalid server claim response."), 1);
    EXPECT_EQ(Progress().coins, coins + 1500);
    EXPECT_EQ(popup.nextDayIndex, 1);
    forged.clear();
    // Loading through the service gives index 1 too, so the day paid on the device is not offered
    // again.
    EXPECT_EQ(Finish(service.LoadProgressAsync()).progress.dayIndex, 1);
}

TEST_F(DailyRewards, AClaimThatEndsAfterThePopupClosedIsStillCreditedSavedAndShown) {
    Object& tick = popup.GetObject().AddChild("Claimed");
    // Only the first card gets a tick; the other cards stay without objects, and the popup has to
    // cope with that.
    popup.week[0].tickIcon = tick;
    SignIn();
    Open();
    EXPECT_FALSE(tick.IsActiveSelf());
    const int coins = Progress().coins;
    popup.ClaimCurrentAvailable();
    // Closes the popup while the claim is under way, so finishing it may not depend on the object
    // being active.
    popup.GetObject().SetActive(false);
    Await("the claim", [&] { return !popup.IsClaimInFlight(); });
    EXPECT_EQ(Progress().coins, coins + 1500);
    EXPECT_TRUE(Preferences::Has(kLocal));

    // Reopening has to draw the cards from the progress saved meanwhile, which shows the tick.
    popup.GetObject().SetActive(true);
    EXPECT_TRUE(tick.IsActiveSelf());
    EXPECT_EQ(popup.nextDayIndex, 1);
}

TEST_F(DailyRewards, EnsuringTheWeekDataCreatesTheBackendWeekOnceAndThenLeavesIt) {
    auto& backendWeek = scene::NewManager<NakamaDailyRewardLoader>();  // started without a session: checks nothing
    // Lets the loader start while there is no session. After signing in, its start-up check could
    // fill in the week itself, and the first run below would then find it existing.
    Step();
    SignIn();
    for (int run = 0; run < 2; ++run) {
        backendWeek.StartEnsureWeekDataCoroutine();
        // Waits on the sum of both messages, so the first run needs one and the second needs two,
        // whichever message a run logs. The fixture's date, 6 May 2031, falls in ISO week 19,
        // which is odd and so WeekA.
        Await("the check", [run] {
            return LogWatcher::Count("[DailyRewardLoader] Week data populated for 'WeekA'.") +
                       LogWatcher::Count("[DailyRewardLoader] Week data already exists for 'WeekA'.") >
                   run;
        });
    }
    // One "populated" message in two runs means the second run found the week and left it alone.
    EXPECT_EQ(LogWatcher::Count("[DailyRewardLoader] Week data populated for 'WeekA'."), 1);
    const backend::ObjectPage page = Finish(NakamaSessionHolder::NakamaClient()->ListObjects(
        NakamaSessionHolder::Session(), NakamaDailyRewardLoader::Collection, "", 100));
    // The server itself holds a single object with seven days, so the second run added no
    // duplicate.
    ASSERT_EQ(page.objects.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(page.objects[0].value)["days"].size(), 7u);
}

}  // namespace
