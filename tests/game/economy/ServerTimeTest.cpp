/*
 * Checks that daily missions are redrawn once 24 hours have passed since the last reset, whose
 * time is kept on the backend. The fixture signs a player in, sets the trusted clock and draws a
 * first set of missions. Most tests call CheckMissionReset on a component whose loop is off, and
 * tell a redraw by the set number in Preferences. They move time either by rewriting the stored
 * reset or by initializing SecureTime again, and the last test lets the loop run by itself.
 */
#include "engine/platform/Preferences.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/common/clock/SecureTime.h"
#include "game/economy/missions/MissionsHandler.h"
#include "game/economy/missions/MissionsScriptableObject.h"
#include "game/economy/time/FireBaseTimers.h"
#include "game/playerdata/DataHandler.h"
#include "support/EngineTest.h"
#include "support/TestBackend.h"
#include "support/TestClock.h"

namespace {

/// A signed-in player on the real backend, with missions drawn and a trusted clock.
class MissionReset : public EngineTest {
protected:
    MissionReset() {
        NakamaSessionHolder::ConfigureClient(client);
        NakamaSessionHolder::SetSession(Finish(client->SignInWithDevice("reset-device", backend::IfUnknown::Create)));
        SecureTime::Initialize(DateTime::Parse("2026-03-01T08:00:00Z").value());
        auto missions = std::make_shared<MissionsScriptableObject>();
        for (const char* id : {"a", "b", "c", "d", "e"})
            missions->allDailyMissions.push_back({.missionID = id, .targetValue = 1});
        scene::NewManager<MissionsHandler>().missions = missions;
        // Something for a reset to clear, so that a test can see it happen.
        store.inGameData->playerData.recentAchievements = {{"Drove", "قاد"}};
        // Lets the handler draw its first set. The tests expect the first reset after this to
        // bring the set number to 2.
        Step();
    }

    /// The record belongs to nobody, so it must not be saved under the session.
    ~MissionReset() override { NakamaSessionHolder::SetSession(nullptr); }

    // Writes past the timers, so a test can plant any time, even text that is not one.
    void StoreLastReset(std::string value) {
        Finish(client->WriteObject(NakamaSessionHolder::Session(),
                                   {.collection = "ServerTimers", .key = "LastServerCall", .value = std::move(value)}));
    }

    std::string StoredLastReset() {
        const auto stored = Finish(client->ReadObject(
            NakamaSessionHolder::Session(), {"ServerTimers", "LastServerCall", NakamaSessionHolder::UserId()}));
        // An empty result means that no reset has been stored.
        return stored ? stored->value : "";
    }

    int DailySet() { return Preferences::GetInt("MISSIONS_DAILY_SET_ID"); }

    TestBackend server;
    std::shared_ptr<backend::Client> client = BackendClientFor(server.Port());
    DataHandler& store = scene::NewManager<DataHandler>();
    /// Inactive, so that its own loop stays off.
    FireBaseTimers& timers = []() -> FireBaseTimers& {
        Object& object = scene::NewObject("Timers");
        // Switched off before the component is added, so that its loop gets no chance to begin.
        object.SetActive(false);
        return object.Add<FireBaseTimers>();
    }();
};

TEST_F(MissionReset, RedrawsAfterADayAndKeepsTheTimeOnTheBackend) {
    // Nothing is stored for the new player yet, which counts as due: the missions are redrawn and
    // the present time is stored.
    Finish(timers.CheckMissionReset());
    EXPECT_EQ(DailySet(), 2);
    EXPECT_TRUE(store.inGameData->playerData.recentAchievements.empty());
    const std::string now = FireBaseTimers::GetServerTimeUtcNow().ToIso();
    // Sixteen characters of the ISO text reach to the minute, as in 2026-03-01T08:00, so passing
    // seconds do not matter.
    EXPECT_EQ(StoredLastReset().substr(0, 16), now.substr(0, 16));

    // 23 hours and 59 minutes ago is too soon, while exactly 24 hours, below, is enough.
    StoreLastReset(FireBaseTimers::GetServerTimeUtcNow().AddHours(-24).AddMinutes(1).ToIso());
    Finish(timers.CheckMissionReset());
    EXPECT_EQ(DailySet(), 2);
    StoreLastReset(FireBaseTimers::GetServerTimeUtcNow().AddHours(-24).ToIso());
    Finish(timers.CheckMissionReset());
    EXPECT_EQ(DailySet(), 3);
}

TEST_F(MissionReset, ComesAFullDayAfterTheLastAcrossBothMidnightsInEveryZone) {
    int drawn = DailySet();
    const std::pair<const char*, const char*> cases[] = {{"UTC", "2031-05-06T20:30:00Z"},
                                                         {"Asia/Riyadh", "2031-06-06T20:30:00Z"}};  // 23:30 in Riyadh
    for (const auto& [zone, start] : cases) {
        const TestClock::InZone in(zone);
        const DateTime reset = *DateTime::Parse(start);
        SecureTime::Initialize(reset);
        // Due in both rounds: the first finds no stored reset, and the second comes about a month
        // after the last one.
        Finish(timers.CheckMissionReset());
        EXPECT_EQ(DailySet(), ++drawn) << zone;
        // From 20:30 UTC, one hour later is past midnight in Riyadh and four hours later is past
        // midnight in UTC. Neither a new date nor 23 hours and 59 minutes may redraw.
        for (const double hours : {1., 4., 24. - 1. / 60}) {
            SecureTime::Initialize(reset.AddHours(hours));
            Finish(timers.CheckMissionReset());
            EXPECT_EQ(DailySet(), drawn) << hours << " h after the reset in " << zone;
        }
        SecureTime::Initialize(reset.AddHours(24));
        Finish(timers.CheckMissionReset());
        EXPECT_EQ(DailySet(), ++drawn) << zone;
    }
}

TEST_F(MissionReset, AnUnreadableTimeResetsButAnUnreachableBackendDoesNot) {
    StoreLastReset("yesterday");
    Finish(timers.CheckMissionReset());
    EXPECT_EQ(DailySet(), 2);

    server.Stop();
    Finish(timers.CheckMissionReset());
    EXPECT_EQ(DailySet(), 2);
    // The unreadable text and the stopped server each log this once. The first still resets, since
    // the backend did answer; the second leaves the missions alone.
    EXPECT_EQ(LogWatcher::Count("[ServerTimer] Failed to read reset time: "), 2);
}

TEST_F(MissionReset, TheLoopBeginsOnceTheClockAndTheSessionAreThere) {
    scene::NewObject("Running Timers").Add<FireBaseTimers>();
    RunFor(0.5);
    // The loop's first check finds no stored reset, so it redraws without any call from the test.
    DrainUntil([&] { return DailySet() == 2; });
    EXPECT_EQ(LogWatcher::Count("[ServerTimer] Ready. Server time: 2026-03-01 08:00"), 1);
}

}  // namespace
