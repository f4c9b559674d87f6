#include "content/scenes/ServiceManagers.h"
#include "engine/core/Clock.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Time.h"
#include "game/economy/missions/MissionsHandler.h"
#include "game/economy/missions/MissionsScriptableObject.h"
#include "game/services/ads/AdEvents.h"
#include "game/services/ads/AdMobManager.h"
#include "game/services/ads/AdRouter.h"
#include "game/services/ads/AdServiceAdapter.h"
#include "game/services/ads/AdTrigger.h"
#include "game/services/ads/ConsentManager.h"
#include "net/LocalProviders.h"
#include "net/ads/LocalConsent.h"
#include "net/ads/LocalNetwork.h"
#include "support/EngineTest.h"

namespace {

using namespace SKV::Ads;
using testing::ElementsAre;
using testing::IsEmpty;
using Faults = ads::LocalNetwork::Faults;

// Only these two formats run dry; banners and app-open ads are still filled.
const Faults kNoFill{.noFill = {ads::Format::Rewarded, ads::Format::Interstitial}};

class Ads : public EngineTest {
protected:
    // Faults are set after Restart and before the managers are built, so that they already apply
    // when the networks start. The setUp callback runs while the build scope is still open, ahead
    // of the eight frames in which the ads start and load.
    void Boot(Faults mediated = {}, Faults second = {}, std::function<void(AdMobManager&)> setUp = {}) {
        Restart();
        Settings::Current().standInAds = "all";
        answers.clear();
        LocalProviders::Get().mediatedAds->faults = mediated;
        LocalProviders::Get().secondAds->faults = second;
        {
            BuildScope scope;
            BuildAdManagers();
            if (setUp) setUp(*AdMobManager::Instance());
        }
        Step(8);
    }

    // Consent is given beforehand, so the form does not hold up the start. Tests of the form
    // itself call Forget before Boot.
    void SetUp() override { ads::LocalConsent::Answer(true); }

    void AskRewarded() {
        AdRouter::Instance()->ShowRewarded(
            [this](bool earned) { answers.emplace_back(earned ? "earned" : "nothing"); });
    }

    void AskInterstitial() {
        AdRouter::Instance()->ShowInterstitial([this] { answers.emplace_back("done"); });
    }

    /// Goes through whatever is on screen, as a player does.
    void Watch(bool toTheEnd) {
        // Each screen is optional: after a missing or failed ad there is nothing to tap, and only
        // the frames at the end pass. The button does not react at once, hence the wait before the
        // tap.
        if (Sees("ContinueButton")) {
            RunFor(1.6);
            Tap("ContinueButton");
        }
        // Watching to the end waits for AdDone, which earns the reward. Otherwise the ad is closed
        // straight away and the answer is "nothing".
        if (Sees("CloseAd") && toTheEnd) AwaitSight("AdDone").Tap("AdDone");
        if (Sees("CloseAd")) Tap("CloseAd");
        Step(5);
    }

    std::vector<std::string> answers;
};

TEST_F(Ads, EveryRequestIsAnsweredExactlyOnceEvenAtTimeScaleZero) {
    struct Case {
        const char* name;
        Faults mediated;
        Faults second;
        bool watches;
        // The expected answer to the rewarded request. An interstitial has no reward and answers
        // "done" whatever happens.
        const char* reward;
    };
    // The second network steps in when the first has no ad or does not start. A failure while
    // showing is final: "show failure" ends with "nothing" although the second network is healthy.
    const Case cases[] = {
        {"watched", {}, {}, true, "earned"},
        {"closed early", {}, {}, false, "nothing"},
        {"show failure", {.showFails = true}, {}, true, "nothing"},
        {"show throws", {.showThrows = true}, {}, true, "nothing"},
        {"no fill anywhere", kNoFill, kNoFill, true, "nothing"},
        {"neither starts", {.startThrows = true}, {.startFails = true}, true, "nothing"},
        {"fallback watched", kNoFill, {}, true, "earned"},
        {"fallback closed early", {.startFails = true}, {}, false, "nothing"},
        {"fallback show failure", kNoFill, {.showFails = true}, true, "nothing"},
        {"fallback show throws", kNoFill, {.showThrows = true}, true, "nothing"},
    };
    LogWatcher::AllowError("[AdMobManager]");
    LogWatcher::AllowError("[LevelPlay]");
    frameTime = 0.2;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Boot(test.mediated, test.second);
        Time::SetScale(0);
        AskRewarded();
        Watch(test.watches);
        AskInterstitial();
        Watch(test.watches);
        // Leaves time for a late second answer, which would make the list too long.
        RunFor(10);
        EXPECT_THAT(answers, ElementsAre(test.reward, "done"));
    }
}

TEST_F(Ads, ARequestDuringAnotherIsRefusedAtOnceAndTheFirstKeepsItsReward) {
    // The second network is empty, so it cannot serve the requests that the first one refuses.
    Boot({}, kNoFill);
    AskRewarded();
    AskRewarded();
    AskInterstitial();
    // The two later requests are answered already, while the first is still waiting behind its
    // notice.
    EXPECT_THAT(answers, ElementsAre("nothing", "done"));
    EXPECT_THROW(Tap("ContinueButton"), std::exception);

    RunFor(1.6);
    Tap("ContinueButton");
    // The same refusal is checked again with the ad itself on screen.
    AskRewarded();
    AskInterstitial();
    Watch(true);
    EXPECT_THAT(answers, ElementsAre("nothing", "done", "nothing", "done", "earned"));
    // The refused interstitials were not shown, so they must not have started a cooldown.
    EXPECT_EQ(AdMobManager::Instance()->GetInterstitialCooldown(), 0);
    EXPECT_TRUE(AdRouter::AdMobHasRewarded());
}

TEST_F(Ads, OnlyTheMediatedNetworkCountsAnAdForTheMissionsAndAtItsRequest) {
    for (const bool isMediated : {true, false}) {
        Boot(isMediated ? Faults() : kNoFill);
        auto missions = std::make_shared<MissionsScriptableObject>();
        // The target is well above one, so a single ad cannot complete the mission.
        missions->allTimeMissions = {{.missionID = "ads", .missionType = MissionType::Ads, .targetValue = 10}};
        scene::NewManager<MissionsHandler>().missions = missions;
        Step();
        AskRewarded();
        // Progress is read before anything is watched. The second check shows that closing the ad
        // early neither counts it again nor takes it back.
        EXPECT_EQ(missions->allTimeMissions[0].currentProgress, isMediated ? 1 : 0);
        Watch(false);
        EXPECT_EQ(missions->allTimeMissions[0].currentProgress, isMediated ? 1 : 0);
    }
    // Boot empties the list, so only the answer of the last pass is left.
    EXPECT_THAT(answers, ElementsAre("nothing"));
}

TEST_F(Ads, ATriggerReportsTheOutcomeUnlessItsScreenIsGone) {
    Boot();
    auto& trigger = scene::NewObject("Screen").Add<AdTrigger>();
    trigger.OnAdCompleted.Add([this] { answers.emplace_back("completed"); });
    trigger.OnAdFailed.Add([this] { answers.emplace_back("failed"); });
    for (const bool watches : {true, false}) {
        trigger.ShowAd();
        Watch(watches);
    }
    trigger.ShowAd();
    // The screen goes away while its ad is showing. A report after that would add a third entry.
    trigger.GetObject().Destroy();
    Watch(true);
    EXPECT_THAT(answers, ElementsAre("completed", "failed"));

    // The list holds two entries here. An earned reward cuts it to one, a lost reward to none, and
    // a callback that does not run leaves two.
    scene::NewObject("Store").Add<AdServiceAdapter>().ShowRewarded([this](bool earned) { answers.resize(earned); });
    Watch(true);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(Ads, TheCooldownRunsFromTheNotice) {
    Boot({}, kNoFill);
    AskInterstitial();
    Clock::Advance(30);
    Watch(false);
    // The cooldown is 60 seconds. The 30 seconds on the notice and about two in Watch count
    // against it, leaving 28; counted from the end of the ad, it would be close to 60.
    EXPECT_NEAR(AdMobManager::Instance()->GetInterstitialCooldown(), 28, 1);
    AskInterstitial();
    // The second request falls into the cooldown and is answered at once, without a notice.
    EXPECT_THAT(answers, ElementsAre("done", "done"));

    // The second argument passes over the running cooldown, and the ad shown starts a new one.
    AdMobManager::Instance()->ShowInterstitial({}, true);
    EXPECT_TRUE(Sees("ADVERTISEMENT"));
    EXPECT_NEAR(AdMobManager::Instance()->GetInterstitialCooldown(), 60, 1);
}

TEST_F(Ads, AFailedLoadIsRetriedThreeTimesEverMoreSlowlyAndPollingStaysQuiet) {
    Boot({.noFill = {ads::Format::Rewarded}});
    frameTime = 0.25;
    std::vector<int> failures;
    // The counts add up from the first failure during the start. Retries fall between 4 and 6, 14
    // and 16, and 34 and 37 seconds, so the waits grow to about 10 and then 20 seconds. The last
    // 100 seconds bring no fifth failure.
    for (const double seconds : {4, 2, 8, 2, 18, 3, 100}) {
        RunFor(seconds);
        failures.push_back(LogWatcher::Count("[RewardedAdHandler] Ad failed to load"));
    }
    EXPECT_THAT(failures, ElementsAre(1, 2, 2, 3, 3, 4, 4));

    for (int poll = 0; poll < 100; ++poll) EXPECT_FALSE(AdRouter::AdMobHasRewarded());
    EXPECT_EQ(LogWatcher::Count("Rewarded ad not available"), 1);
}

TEST_F(Ads, TheBannerFollowsItsTriggerAndAnAppOpenAdGoesStale) {
    Boot({}, {}, [](AdMobManager& manager) { manager.enableAppOpenAds = true; });
    auto& trigger = scene::NewObject("Screen").Add<AdTrigger>();
    trigger.adType = AdTrigger::AdType::Banner;
    trigger.ShowAd();
    trigger.GetObject().SetActive(false);
    Step(3);
    EXPECT_FALSE(Sees("Banner"));
    // From here on, enabling the object shows the banner without a call to ShowAd.
    trigger.showOnEnable = true;
    trigger.GetObject().SetActive(true);
    EXPECT_TRUE(Sees("Banner"));

    Clock::Advance(4 * 3600);
    // The ad loaded at the start is four hours old, so the first return to the game shows nothing.
    // A new one is loaded instead, and the second return shows it.
    for (const bool isFresh : {false, true}) {
        Application::SetPaused(true);
        Application::SetPaused(false);
        Step(3);
        EXPECT_EQ(Sees("CloseAd"), isFresh);
    }
}

TEST_F(Ads, TheMediatedNetworkWaitsForTheConsentFormWhichIsAskedOnlyOnce) {
    using enum ConsentManager::ConsentStatusType;
    for (const auto& [button, status] : {std::pair("GiveConsent", Obtained), std::pair("RefuseConsent", Required)}) {
        LocalProviders::Get().consent->Forget();
        Boot();
        scene::NewObject("Screen").Add<AdEvents>().OnAdsInitialized.Add([this] { answers.emplace_back("started"); });
        RunFor(1);
        // The form is still open, so the mediated network must not have started.
        EXPECT_THAT(answers, IsEmpty());
        Tap(button).Step(5);
        EXPECT_THAT(answers, ElementsAre("started"));
        EXPECT_EQ(platform::ScreenOrientation(), platform::Orientation::AutoRotation);

        // This start comes without Forget, so the earlier answer must be remembered: an ad is
        // ready although nobody taps the form.
        Boot();
        EXPECT_TRUE(AdRouter::AdMobHasRewarded());
        EXPECT_EQ(ConsentManager::Instance()->CurrentStatus(), status);
        // After a refusal ads still load, but not personalized ones.
        EXPECT_EQ(AdMobManager::Instance()->CanShowPersonalizedAds(), status == Obtained);
    }
}

TEST_F(Ads, AFailingConsentServiceDoesNotStopTheAds) {
    LogWatcher::ExpectError("[ConsentManager]");
    using Failure = ads::LocalConsent::Faults;
    for (const Failure failure : {Failure{.refreshFails = true}, {.loadFails = true}, {.showFails = true}}) {
        LocalProviders::Get().consent->Forget();
        // Set through the callback because Boot restarts first; the fault is in place before the
        // frames that ask for consent.
        Boot({}, {}, [&](AdMobManager&) { LocalProviders::Get().consent->faults = failure; });
        EXPECT_TRUE(AdRouter::AdMobHasRewarded());
        // Consent was not obtained, so the ads that do load must not be personalized.
        EXPECT_FALSE(AdMobManager::Instance()->CanShowPersonalizedAds());
    }
}

}  // namespace
