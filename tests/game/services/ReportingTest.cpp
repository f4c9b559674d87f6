/*
 * Drives the economy, telemetry, analytics and notification services on the test clock and checks
 * what they send, store or log. An economy event travels from the reporter through a local proxy,
 * where Relay records the batch and then either passes it on to the test backend or answers with
 * forged text. The fixture's fields are the shared state: tests set them to steer Relay and read
 * them to see what arrived. The remaining tests use no proxy and look at preferences, counters,
 * callbacks and log lines.
 */
#include <atomic>

#include "engine/core/Clock.h"
#include "engine/core/JsonNode.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Time.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EconomyEventReporter.h"
#include "game/services/analytics/GameTelemetryTracker.h"
#include "game/services/notifications/LocalNotificationManager.h"
#include "game/services/notifications/NotificationManager.h"
#include "net/LocalProviders.h"
#include "net/push/LocalService.h"
#include "support/EngineTest.h"
#include "support/FakeHttpServer.h"
#include "support/TestBackend.h"

namespace {

using namespace SKV::Notifications;
using testing::ElementsAre;
using testing::HasSubstr;

/// Reports to the real backend, through a proxy that notes each batch and may answer in its place.
class EconomyEvents : public EngineTest {
protected:
    EconomyEvents() {
        frameTime = 0.25;
        EconomyEventReporter::Bootstrap();
        // The reporter's client talks to the proxy, while SignIn goes straight to the server, so a
        // sign-in is never recorded as a batch.
        NakamaSessionHolder::ConfigureClient(BackendClientFor(proxy.Port()));
    }

    void SignIn() {
        const auto client = BackendClientFor(server.Port());
        NakamaSessionHolder::SetSession(Finish(client->SignInWithDevice("a-device-id", backend::IfUnknown::Create)));
    }

    static void Earn(int times) {
        for (int i = 0; i < times; ++i) EconomyEventReporter::CurrencyEarned("coins", 5, "race");
    }

    /// Each batch as its first and last sequence number.
    std::vector<std::string> Batches() {
        // Relies on every batch holding at least one event, since front and back of an empty list
        // are undefined.
        std::vector<std::string> ranges;
        for (const JsonNode& batch : batches) {
            const auto events = batch["events"].Items();
            ranges.push_back(
                fmt::format("{}-{}", events.front()["session_seq"].Int(), events.back()["session_seq"].Int()));
        }
        return ranges;
    }

    // Stands in for the server on each request the proxy receives. The batch is recorded before
    // the wait on withholds, so a batch whose answer is held back already counts as sent.
    std::string Relay(const std::string& request) {
        // The HTTP body is a JSON string that itself contains JSON, hence the two parses. The
        // substring begins with the line breaks that end the headers, which the parser skips as
        // white space.
        batches.push_back(JsonNode::Parse(JsonNode::Parse(request.substr(request.find("\r\n\r\n"))).String()));
        lastBatchAt = Clock::Realtime();
        while (withholds) std::this_thread::yield();
        return lastAnswer = forged.empty() ? RawConnection(server.Port()).Send(request).ReadToEnd() : forged;
    }

    std::vector<JsonNode> batches;
    std::atomic<double> lastBatchAt = 0;  ///< s of real time, of the frame that sent the last batch
    // Raw reply text, sent back in place of the server's answer; while it is empty, requests go on
    // to the server.
    std::string forged;
    std::string lastAnswer;
    // While true, Relay spins before it answers. It is atomic because the test clears it from its
    // own thread during that wait.
    std::atomic<bool> withholds = false;
    TestBackend server;
    // Declared last, so that it is built after the fields Relay uses and destroyed before them; no
    // request can then reach a field that is gone.
    FakeHttpServer proxy{std::bind_front(&EconomyEvents::Relay, this)};
};

TEST_F(EconomyEvents, APurchaseReachesTheServerAsOneBatchAfterTenSeconds) {
    // Earned before the sign-in, this event takes sequence number 1 but reaches no batch, which is
    // why the only batch below runs from 2 to 3.
    Earn(1);
    SignIn();
    EconomyEventReporter::ItemPurchased("car", 3, 5000, "coins");
    EconomyEventReporter::CurrencySpent("keys", 1, "crate");
    RunFor(9.5);
    EXPECT_TRUE(batches.empty());
    // Passes the ten-second mark and then goes on long enough to show that no second batch
    // follows.
    RunFor(30);

    ASSERT_THAT(Batches(), ElementsAre("2-3"));
    const JsonNode events = batches[0]["events"];
    EXPECT_EQ(events[0]["event"].String(), "item_purchased");
    EXPECT_EQ(events[0]["props"].Dump(), R"({"item_type":"car","item_id":3,"price":5000,"currency":"coins"})");
    EXPECT_EQ(events[1]["props"].Dump(), R"({"amount":1,"currency":"keys","reason":"crate"})");
    // The answer is the raw reply, whose payload is JSON inside a JSON string, so its quotes still
    // carry backslashes.
    EXPECT_THAT(lastAnswer, HasSubstr(R"(\"ok\":true)"));
    EXPECT_THAT(lastAnswer, HasSubstr(R"(\"dropped\":0)"));
}

TEST_F(EconomyEvents, ABatchGoesOnTheFrameItIsDueHoweverLongTheGameRan) {
    frameTime = 0.1;  // s
    constexpr int64_t kTicksPerSecond = 10'000'000;
    // Times are compared as whole ticks of 100 ns, because sums of 0.1 s frames in a double are
    // rarely exact.
    const auto now = [] { return std::llround(Time::Realtime() * kTicksPerSecond); };
    // The next real time, within ten minutes, at which ten seconds added in a double lie past the frame a hundred
    // frames on: a batch that falls due then goes on that frame only if the deadline allows for rounding.
    const auto nextRoundingTrap = [&] {
        // The search starts a second ahead so that the clock is always moved forwards below, even
        // after one frame has been taken off.
        for (int64_t tick = now() + kTicksPerSecond; tick < now() + 600 * kTicksPerSecond; ++tick) {
            // The left side adds the ten seconds in whole ticks and rounds once, in the division.
            // The right side rounds the quotient and then the sum, so it can end up slightly
            // later; those are the ticks wanted.
            if (static_cast<double>(tick + 10 * kTicksPerSecond) / kTicksPerSecond <
                static_cast<double>(tick) / kTicksPerSecond + 10)
                return tick;
        }
        return int64_t{0};
    };
    SignIn();
    for (int round = 0; round < 3; ++round) {
        const int64_t trap = nextRoundingTrap();
        ASSERT_NE(trap, 0) << "no such time after " << Time::Realtime() << " s";
        // Stops one frame short of the trap, so that the Step below lands on it and the deadline
        // is set there.
        Clock::Advance(static_cast<double>(trap - now()) / kTicksPerSecond - frameTime);
        batches.clear();
        Earn(1);
        Step();
        const double dueSetAt = Clock::Realtime();
        ASSERT_TRUE(RunUntil([&] { return !batches.empty(); }, 20));
        // At 0.1 s a frame the batch has to leave exactly 100 frames after that step; a deadline
        // missed through rounding would show up as 10.1 s.
        EXPECT_EQ(std::llround((lastBatchAt - dueSetAt) * kTicksPerSecond), 10 * kTicksPerSecond)
            << "due " << trap << " ticks after the start";
        RunFor(3);  // past the spacing between two batches
    }
}

TEST_F(EconomyEvents, ASlowServerHoldsUpNoFrameAndOnlyTheNewestEventsWait) {
    SignIn();
    withholds = true;
    // Lets the frames run on while Relay holds its answer; waiting for it here would never end,
    // because withholds is cleared only further down.
    waitForAnswers = false;
    // Ten events go out as a batch well before ten seconds are over, so 1 to 10 are already on
    // their way when the next seventy arrive.
    Earn(10);
    RunFor(3);
    Earn(70);
    RunFor(3);
    withholds = false;
    waitForAnswers = true;
    RunFor(40);
    // Events 11 to 80 have to wait, and only the newest 64 are kept: 11 to 16 are dropped, and 17
    // to 80 leave as six batches of ten and one of four.
    EXPECT_THAT(Batches(), ElementsAre("1-10", "17-26", "27-36", "37-46", "47-56", "57-66", "67-76", "77-80"));
}

TEST_F(EconomyEvents, OnlyARateLimitOrAnInternalErrorSendsABatchAgain) {
    // Builds a reply in the backend's shape, JSON inside a JSON string. The doubled braces are
    // escapes for fmt, so "rate" gives {"payload":"{\"reason\":\"rate\"}"}.
    const auto verdict = [](std::string_view reason) {
        return HttpAnswer(200, fmt::format(R"({{"payload":"{{\"reason\":\"{}\"}}"}})", reason));
    };
    // The number is the total of sends: 4 is the first attempt and three repeats, 1 means the
    // batch is given up. "Rate" shows that the reason is matched by exact case.
    const std::pair<std::string, size_t> cases[] = {{verdict("rate"), 4},
                                                    {verdict("internal"), 4},
                                                    {verdict("Rate"), 1},
                                                    {HttpAnswer(200, R"({"payload":"?"})"), 1},
                                                    {"no HTTP at all", 1}};
    SignIn();
    for (const auto& [answer, sends] : cases) {
        batches.clear();
        forged = answer;
        Earn(1);
        // Going into the pause sends what is waiting without the ten-second delay, so a single
        // step is enough to see the first attempt.
        Application::SetPaused(true);
        Application::SetPaused(false);
        Step();
        EXPECT_EQ(batches.size(), 1u);
        RunFor(60);
        EXPECT_EQ(batches.size(), sends) << answer;
    }
}

using Telemetry = EngineTest;

TEST_F(Telemetry, CountsStartsAndSecondsAcrossAPause) {
    const auto tracker = GameTelemetryTracker::Instance();
    EXPECT_EQ(tracker->GetMostPlayedModeByCount(), "solo");
    // The spaces around the name and its capitals are there on purpose: the keys read below use
    // the trimmed, lower-case form with an underscore, tire_challenge.
    tracker->TrackModeSessionStarted(" Tire Challenge ", "City", 0, "Starter", "gameplay_scene");
    Clock::Advance(12.4);
    Application::SetPaused(true);
    Clock::Advance(100);
    Application::SetPaused(false);
    Clock::Advance(3);
    for (const int car : {7, 3, 3}) tracker->TrackCarSelected(car, "", "garage");
    // Nothing ends the mode session explicitly, so the values below have to be stored by the time
    // of the restart; a new tracker then reads them back.
    Restart();

    EXPECT_EQ(Preferences::GetInt("telemetry_mode_count_tire_challenge"), 1);
    // 12.4 s before the pause and 3 s after it come to 15.4, stored as 15; the 100 s spent paused
    // are left out.
    EXPECT_EQ(Preferences::GetInt("telemetry_mode_seconds_tire_challenge"), 15);
    // Car 3 was chosen twice but is listed once, and the order is that of the first choice.
    EXPECT_EQ(Preferences::GetString("telemetry_known_car_ids"), "7,3");
    EXPECT_EQ(GameTelemetryTracker::Instance()->GetMostPlayedModeBySeconds(), "tire_challenge");
    EXPECT_EQ(GameTelemetryTracker::GetMostSelectedCarId(), 3);
}

TEST_F(Telemetry, AnalyticsEndsASessionOnceAndMeasuresARaceWithoutADuration) {
    auto& analytics = scene::NewObject("Analytics").Add<AnalyticsManager>();
    Step();
    analytics.TrackRaceStart("City", false, 2);
    Clock::Advance(4);
    // With zeros for the figures, the duration comes from the clock: the 4 s since the start. The
    // second call must add no second log line.
    for (int twice = 0; twice < 2; ++twice) analytics.TrackRaceFinish(true, 1, 0, 0, 0, 0, 0, 0, 0);
    // Pausing and losing focus can each end the session, and a device reports both when the player
    // leaves, so the end may be logged only once.
    Application::SetPaused(true);
    Application::SetFocused(false);
    EXPECT_EQ(LogWatcher::Count("Race finished - Win: True, Position: 1, Duration: 4.0s"), 1);
    EXPECT_EQ(LogWatcher::Count("Game session ended"), 1);
}

using Notifications = EngineTest;

TEST_F(Notifications, CancellingOrReplacingOneLeavesTheOthersTimersAlone) {
    const auto manager = NotificationManager::Instance();
    const DateTime now = DateTime::UtcNow().ToLocal();
    for (const char* id : {"kept", "cancelled", "moved"})
        manager->ScheduleNotification({.id = id, .title = id}, now.AddSeconds(1));
    manager->CancelNotification("cancelled");
    // Scheduling under an id already in use replaces the earlier entry, so "moved" fires at 3 s
    // and not also at 1 s.
    manager->ScheduleNotification({.id = "moved", .title = "moved"}, now.AddSeconds(3));
    RunFor(2);
    // Counts the line for any id, so after 2 s it also proves that neither "cancelled" nor the old
    // time of "moved" fired.
    EXPECT_EQ(LogWatcher::Count("(App Running)"), 1);
    EXPECT_EQ(LogWatcher::Count("(App Running): kept"), 1);
    RunFor(2);
    EXPECT_EQ(LogWatcher::Count("(App Running): moved"), 1);
}

TEST_F(Notifications, TheLastTemplateOfATypeIsScheduledForItsNextTimeOfDay) {
    using enum NotificationEventType;
    const DateTime now = DateTime::UtcNow().ToLocal();
    // Only hour and minute are kept, so the time falls on the start of the next minute, at most 60
    // s away and within the 61 s run below.
    const auto soon = now.AddMinutes(1).ToFields();
    NotificationConfig config{.defaultHour = soon.hour, .defaultMinute = soon.minute};
    config.AddNotification(LevelUp, "replaced", "");
    config.AddNotification(LevelUp, "soon", "");
    config.AddNotification(NewMessage, "daily", "").repeatDaily = true;
    config.AddNotification(Custom1, "off", "").enableOnAndroid = false;
    // The minute that is under way has begun already, so its time of day comes next tomorrow; this holds at midnight
    // too.
    auto& tomorrow = config.AddNotification(Custom2, "tomorrow", "");
    tomorrow.hour = now.ToFields().hour;
    tomorrow.minute = now.ToFields().minute;
    NotificationManager::Instance()->SetConfiguration(config);
    frameTime = 0.2;
    RunFor(61);
    // Of the five templates, "replaced" gave way to the later one of its type and "off" is
    // disabled for Android, which leaves three.
    EXPECT_EQ(LocalNotificationManager::Instance()->GetScheduledNotifications().size(), 3u);
    // The daily template has the same default time as "soon", yet it adds no such line.
    EXPECT_EQ(LogWatcher::Count("(App Running)"), 1);
    EXPECT_EQ(LogWatcher::Count("(App Running): soon"), 1);
}

TEST_F(Notifications, APushMessageNamesAKnownEventTypeOrKeepsTheDefault) {
    const auto manager = NotificationManager::Instance();
    std::vector<int> types;
    manager->OnEventTriggered.Add([&](NotificationEventType type) { types.push_back(static_cast<int>(type)); });
    RunFor(0.1);
    // A type may come as its exact name or as its number. 18 is accepted and 19 is not, and wrong
    // case, a negative number or no text at all falls back to 0.
    for (const char* text : {"FriendRequest", "7", "18", "friendrequest", "19", "-1", ""}) {
        platform::OnPushMessage().Raise({.data = {{"eventType", text}}});
    }
    EXPECT_THAT(types, ElementsAre(7, 7, 18, 0, 0, 0, 0));

    manager->SubscribeToTopic("news");
    RunFor(1.5);
    EXPECT_THAT(LocalProviders::Get().push->topics, ElementsAre("news"));
    // Checked first, because looking for a token in the log proves something only when there is
    // one.
    ASSERT_FALSE(manager->GetFCMToken().empty());
    EXPECT_EQ(LogWatcher::Count(manager->GetFCMToken()), 0);
}

}  // namespace
