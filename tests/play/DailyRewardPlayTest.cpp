#include <atomic>
#include <thread>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneLoad.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/common/SceneNames.h"
#include "game/economy/dailyreward/DailyRewardsManager.h"
#include "game/economy/dailyreward/FirebaseDailyRewardsService.h"
#include "game/playerdata/SavedData.h"
#include "support/FakeHttpServer.h"
#include "support/GameDriver.h"
#include "support/LogWatcher.h"
#include "support/TestBackend.h"

namespace {

int Coins() {
    return SavedData::TryGetPlayerData()->coins;
}

TEST(DailyRewardPlay, TheDotLeadsToTodaysRewardAndTheNextDayBringsItBack) {
    GameDriver game;
    game.StartInGarage({.coins = 0});
    EXPECT_TRUE(game.Sees("Rewards/Dot"));
    game.Tap("Rewards").AwaitSight("Claim Now");
    // The wait popup covers the page while the server's copy of the week is read.
    game.Await("the day's reward", [&] { return game.CanTap("Claim Now"); });
    game.Tap("Claim Now");
    game.Await("the grant", [] { return Coins() == 1500; });
    EXPECT_EQ(game.TextOf("Top Bar/Row/Coins"), "1.5K");
    EXPECT_ANY_THROW(game.Tap("Claim Now"));
    game.RunFor(3.2);
    EXPECT_FALSE(game.Sees("Rewards Window"));
    EXPECT_FALSE(game.Sees("Rewards/Dot"));

    game.StartInGarage();
    EXPECT_FALSE(game.Sees("Rewards/Dot"));
    game.Tap("Rewards").AwaitSight("Countdown");
    game.Await("the server's copy of the week", [&] { return game.CanTap("Rewards Window/Close"); });
    EXPECT_TRUE(game.Sees("Day 1/Stack/Claimed"));
    EXPECT_FALSE(game.Sees("Claim Now"));
    game.Tap("Rewards Window/Close");

    Clock::Advance(24 * 3600);
    game.RunFor(1);
    if (game.Sees("Later")) game.Tap("Later");  // the day's free rental
    game.Drive();
    game.EndDrive();
    if (game.Sees("Later")) game.Tap("Later");
    EXPECT_TRUE(game.Sees("Rewards/Dot"));
    game.Tap("Rewards").AwaitSight("Claim Now");
    // The wait popup covers the page while the server's copy of the week is read.
    game.Await("the day's reward", [&] { return game.CanTap("Claim Now"); });
    game.Tap("Day 2/Stack/rewards.claim");
    game.Await("the grant", [] { return SavedData::TryGetPlayerData()->keys == 1; });
}

}  // namespace

namespace {

int Gold() {
    return SavedData::TryGetPlayerData()->gold;
}

TEST(DailyRewardPlay, TheCalendarOpensItselfOnceARunAndTheLinkOpensIt) {
    GameDriver game;
    game.Restart();
    game.SignInAsGuest();
    game.AwaitSight("Welcome Gift");
    game.Await("the seven-day reward's load", [&] { return !game.Sees("Wait Popup"); });
    game.Tap("Take Gift");
    EXPECT_EQ(Gold(), 500);
    game.Tap("Claim Day");
    EXPECT_EQ(Coins(), 1100);
    game.Tap("Rewards Window/Close");
    if (game.Sees("New Car Popup")) game.Tap("New Car Popup/Close");

    game.Drive();
    game.EndDrive();
    EXPECT_FALSE(game.Sees("Rewards Window"));

    Clock::Advance(24 * 3600);
    platform::OnLinkActivated().Raise("skarvel://ramadan");
    game.AwaitSight("Claim Day");
    game.Await("the seven-day reward's load", [&] { return !game.Sees("Wait Popup"); });
    EXPECT_FALSE(game.Sees("Welcome Gift"));
    game.RunFor(1.1);  // the calendar looks at the clock once a second
    const int gold = Gold();
    game.Tap("Claim Day");
    EXPECT_EQ(Gold(), gold + 11);
}

}  // namespace

namespace {

/// The real backend behind a proxy that can hold the day's claim until it is let go, or lose it.
class ClaimProxy : public TestBackend {
public:
    std::atomic<bool> holding = false;
    std::atomic<bool> losing = false;
    std::atomic<int> claims = 0;

    uint16_t ProxyPort() const { return proxy.Port(); }

private:
    std::string Forward(const std::string& request) {
        // The proxy passes one request and its answer; a chat socket never ends, so it would hold up every later one.
        if (request.starts_with("GET /v2/socket")) return HttpAnswer(400, R"({"code":3,"message":"No sockets here."})");
        if (request.starts_with("POST /v2/rpc/daily_reward_claim")) {
            ++claims;
            for (int waited = 0; holding && waited < 800; ++waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (losing) return "";
        }
        return RawConnection(Port()).Send(request).ReadToEnd();
    }

    FakeHttpServer proxy{[this](const std::string& request) { return Forward(request); }};
};

/// The progress that the server keeps for the signed-in player.
PlayerRewardProgress ServerProgress() {
    const auto session = NakamaSessionHolder::Session();
    const backend::ObjectId id{FirebaseDailyRewardsService::CollectionName, FirebaseDailyRewardsService::ProgressKey,
                               session->userId};
    const auto stored = Finish(NakamaSessionHolder::NakamaClient()->ReadObject(session, id));
    return stored ? PlayerRewardProgress::FromJson(stored->value).value_or(PlayerRewardProgress{})
                  : PlayerRewardProgress{};
}

TEST(DailyRewardPlay, OfflineTheDayIsClaimedOnTheDeviceAndReachesTheServerOnceOnline) {
    GameDriver game;
    game.StartInGarage({.coins = 0});
    platform::SimulateOffline(true);
    game.Tap("Rewards").AwaitSight("Claim Now");
    // The wait popup covers the page while the server's copy of the week is read.
    game.Await("the day's reward", [&] { return game.CanTap("Claim Now"); });
    game.Tap("Claim Now");
    game.Await("the grant", [] { return Coins() == 1500; });
    EXPECT_TRUE(Preferences::Has(DailyRewardsManager::PendingProgressPrefsKey));
    EXPECT_EQ(ServerProgress().dayIndex, 0);

    platform::SimulateOffline(false);
    game.Await("the upload", [] { return !Preferences::Has(DailyRewardsManager::PendingProgressPrefsKey); });
    EXPECT_EQ(ServerProgress().dayIndex, 1);
    game.StartInGarage();
    game.Tap("Rewards").AwaitSight("Countdown");
    game.Await("the server's copy of the week", [&] { return game.CanTap("Rewards Window/Close"); });
    EXPECT_TRUE(game.Sees("Day 1/Stack/Claimed"));
    EXPECT_FALSE(game.Sees("Claim Now"));
    EXPECT_EQ(Coins(), 1500);
}

TEST(DailyRewardPlay, AClaimTappedTwiceThatTheServerAnswersAfterTheGarageWasLeftPaysOnceAndIsSaved) {
    ClaimProxy server;
    server.holding = true;
    GameDriver game;
    game.settings["backendAddress"] = fmt::format("\"127.0.0.1:{}\"", server.ProxyPort());
    game.StartInGarage({.coins = 0});
    game.Tap("Rewards").AwaitSight("Claim Now");
    // The wait popup covers the page while the server's copy of the week is read.
    game.Await("the day's reward", [&] { return game.CanTap("Claim Now"); });
    game.waitForAnswers = false;
    game.Tap("Claim Now");
    for (const char* again : {"Claim Now", "Day 1/Stack/rewards.claim"}) {
        if (game.CanTap(again)) game.Tap(again);
    }
    game.Tap("Rewards Window/Close");
    game.Tap("Play").Tap("mode.solo").Tap("AlFurousiya").Tap("Drive");
    game.Await("the garage to go", [] { return scene::Name() != SceneNames::kGarage; });
    EXPECT_EQ(Coins(), 0);

    server.holding = false;
    game.waitForAnswers = true;
    game.Await("the grant", [] { return Coins() == 1500; });
    EXPECT_EQ(server.claims, 1);
    game.Await("the drive", [&] { return scene::Name().starts_with("AlFurousiya") && !game.Sees("Loading Overlay"); });
    game.StartInGarage();  // straight from the drive: the grant was saved when it came
    EXPECT_EQ(Coins(), 1500);
    EXPECT_EQ(ServerProgress().dayIndex, 1);
    EXPECT_FALSE(game.Sees("Rewards/Dot"));
}

TEST(DailyRewardPlay, AServerOutOfReachWhileTheNetworkIsUpRefusesTheClaimAndPaysNothing) {
    ClaimProxy server;
    GameDriver game;
    game.settings["backendAddress"] = fmt::format("\"127.0.0.1:{}\"", server.ProxyPort());
    game.StartInGarage({.coins = 0});
    game.Tap("Rewards").AwaitSight("Claim Now");
    // The wait popup covers the page while the server's copy of the week is read.
    game.Await("the day's reward", [&] { return game.CanTap("Claim Now"); });
    server.losing = true;
    LogWatcher::ExpectError("[DailyReward] ClaimRewardAsync failed:");
    game.Tap("Claim Now").RunFor(1);
    EXPECT_EQ(server.claims, 1);
    EXPECT_EQ(Coins(), 0);
    EXPECT_FALSE(Preferences::Has(DailyRewardsManager::PendingProgressPrefsKey));
    EXPECT_TRUE(game.Sees("Claim Now"));

    server.losing = false;
    game.Tap("Claim Now");
    game.Await("the grant", [] { return Coins() == 1500; });
}

TEST(DailyRewardPlay, SevenDaysOfClaimsTurnToTheOtherWeek) {
    GameDriver game;
    game.StartInGarage({.coins = 0, .gold = 0, .keys = 0});
    for (int day = 1; day <= 7; ++day) {
        game.Tap("Rewards").AwaitSight("Claim Now");
        // The wait popup covers the page while the server's copy of the week is read.
        game.Await("the day's reward", [&] { return game.CanTap("Claim Now"); });
        game.Tap("Claim Now");
        game.Await("the grant", [&] { return ServerProgress().dayIndex == day % 7; });
        game.RunFor(3.2);  // the window closes itself
        Clock::Advance(24 * 3600);
        game.RunFor(1.1);
        if (game.Sees("Later")) game.Tap("Later");  // the day's free rental
    }
    const PlayerData& player = *SavedData::TryGetPlayerData();
    EXPECT_EQ(player.coins, 1500 + 1000 + 2000);
    EXPECT_EQ(player.keys, 1);
    EXPECT_EQ(player.gold, 10 + 15 + 25);
    EXPECT_EQ(ServerProgress().currentWeek, 1);
    EXPECT_THAT(ServerProgress().claimed, testing::Each(false));

    // Started again, the popup shows the other week.
    game.StartInGarage();
    game.Tap("Rewards").AwaitSight("Claim Now");
    // The wait popup covers the page while the server's copy of the week is read.
    game.Await("the day's reward", [&] { return game.CanTap("Claim Now"); });
    EXPECT_TRUE(game.Sees("Day 1/2000"));
    EXPECT_FALSE(game.Sees("Day 1/Stack/Claimed"));
    game.Tap("Claim Now");
    game.Await("the grant", [] { return SavedData::TryGetPlayerData()->coins == 6500; });
}

}  // namespace
