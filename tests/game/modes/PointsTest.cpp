/*
 * Checks how points are earned, banked, lost and turned into coins and XP, and how knocked props
 * recover. The first group calls the point manager's handlers directly with made-up measurements,
 * so its sums are exact. The second drives a car on a pad and reads the manager of that drive, so
 * its figures are mostly bounds. In both, drift points gather in a combo first and reach the total
 * when the drift stops.
 */
#include <gmock/gmock.h>

#include "engine/math/Rotation.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "game/economy/missions/MissionsHandler.h"
#include "game/economy/missions/MissionsScriptableObject.h"
#include "game/modes/points/DriftDetector.h"
#include "game/modes/points/SkarvelPointManager.h"
#include "game/modes/props/PropKnockdown.h"
#include "game/vehicle/Vehicle.h"
#include "support/EngineTest.h"
#include "support/PadDrive.h"

using testing::ElementsAre;

namespace {

class Points : public EngineTest {
protected:
    SkarvelPointManager& points = scene::NewManager<SkarvelPointManager>();

    /// As the drift detector feeds it: a measurement every 0.02 s.
    void Drift(float pointsPerSecond, double seconds) {
        // The small margin absorbs the rounding of the summed 0.02 steps, which could otherwise
        // let one measurement too many through. Seven seconds give 350 calls.
        for (double t = 0.0; t < seconds - 1e-6; t += 0.02) points.HandleDriftUpdate(pointsPerSecond, 0.02f);
    }
};

TEST_F(Points, ADriftBanksThePlainSumWhileTheMultiplierOnlyShows) {
    std::vector<int> multipliers;
    points.OnDriftUpdate.Add(points, [&](float, int multiplier) {
        // Only changes are kept, so hundreds of updates shrink to the sequence of multipliers.
        if (multipliers.empty() || multipliers.back() != multiplier) multipliers.push_back(multiplier);
    });
    // 350 measurements of 0.06 points make 21. The multiplier climbs to 4 on the way, and the
    // total shows that it is not applied.
    Drift(3.f, 7.0);
    points.HandleDriftStop();
    EXPECT_EQ(points.TotalPoints(), 21);
    EXPECT_THAT(multipliers, ElementsAre(1, 2, 3, 4));
}

TEST_F(Points, AChainPastWhatADriveBanksCountsAsLongAsTheBoardsTake) {
    // Ten minutes of the widest angles at a car's rate, 90 points a second: more than the 50,000 that a drive banks.
    Drift(90.f, 600.0);
    // 90 x 600 is 54,000, so the chain is cut at the limit while the drift still runs, before
    // anything is banked.
    EXPECT_EQ(points.LongestDriftChainThisSession(), 50'000.f);
    points.HandleDriftStop();
    EXPECT_EQ(points.TotalPoints(), 50'000);
}

TEST_F(Points, ACollisionLosesTheComboAndEveryPointFor20Seconds) {
    Drift(3.f, 3.0);
    points.HandleCollisionReset();
    // The collision has emptied the combo, so this stop banks nothing. The near miss and the
    // camera pass that follow fall within the 20 seconds and are lost too, not held back for
    // later.
    points.HandleDriftStop();
    points.HandleNearMiss(250);
    points.HandleSpeedoMeter(260.f);
    EXPECT_EQ(points.TotalPoints(), 0);
    RunFor(20.1);
    points.HandleNearMiss(250);
    EXPECT_EQ(points.TotalPoints(), 250);
}

TEST_F(Points, SpeedCamerasPayBySpeedBand) {
    struct Pass {
        float kmh;
        int points;
        int events;
    };
    // The values sit on both sides of each band's edge. Exactly 150 km/h raises the event but pays
    // nothing, and exactly 300 still belongs to the lower band, which pays 250.
    for (const Pass& pass :
         {Pass{149.9f, 0, 0}, Pass{150.f, 0, 1}, Pass{150.1f, 50, 1}, Pass{300.f, 250, 1}, Pass{300.1f, 500, 1}}) {
        auto& fresh = scene::NewManager<SkarvelPointManager>();
        int events = 0;
        fresh.OnCrossSpeedoMeter.Add(fresh, [&](int) { ++events; });
        fresh.HandleSpeedoMeter(pass.kmh);
        EXPECT_EQ(fresh.TotalPoints(), pass.points) << pass.kmh;
        EXPECT_EQ(events, pass.events) << pass.kmh;
        scene::Find<SkarvelPointManager>()->GetObject().Destroy();
        Step();
    }
}

TEST_F(Points, CoinsAndXpFollowTheTotalUpToItsCap) {
    // One coin for every 50 points: 2600 / 50 = 52. The same total is still too small for any XP.
    points.AddPoints(2600);
    EXPECT_EQ(points.CoinsThisSession(), 52);
    EXPECT_EQ(points.XPThisSession(), 0);
    // This brings the total to 49,990. The next 50 points would make 50,040, so the event must
    // carry the capped 50,000, and the 10 after that change nothing.
    points.AddPoints(47390);
    int raised = 0;
    points.OnTotalPointsChanged.Add(points, [&](int total) { raised = total; });
    points.AddPoints(50);
    points.AddPoints(10);
    EXPECT_EQ(points.TotalPoints(), 50000);
    EXPECT_EQ(raised, 50000);
    EXPECT_EQ(points.XPThisSession(), 10);
}

TEST_F(Points, TheIdleHideTellsTheCounterOncePerStretchWithoutADrift) {
    int stops = 0;
    points.OnDriftStop.Add(points, [&] { ++stops; });
    // 500 ticks of 0.02 s are ten seconds without a drift, long enough for the hide to come, yet
    // it is told once and not on every later tick.
    for (int tick = 0; tick < 500; ++tick) points.UpdateIdleTimer(0.02f);
    EXPECT_EQ(stops, 1);
    Drift(2.f, 1.0);
    points.HandleDriftStop();
    for (int tick = 0; tick < 500; ++tick) points.UpdateIdleTimer(0.02f);
    // One stop from the first idle stretch, one from the drift itself and one from the new stretch
    // that the drift made possible.
    EXPECT_EQ(stops, 3);
}

TEST_F(Points, AKnockedPropFallsTheWayTheCarWentAndGlidesBackToItsPlace) {
    Object& prop = scene::NewObject("Cone", {{3.f, 0.f, 4.f}, math::Euler(0.f, 30.f, 0.f)});
    prop.Add<RigidBody>(4.f);
    prop.Add<BoxCollider>(Vec3(0.4f, 0.8f, 0.4f), Vec3(0.f, 0.4f, 0.f));
    auto& knock = prop.Add<EnvironmentProps::PropKnockdown>();
    Step();
    // The first argument is the car's velocity, along +x, and the prop must take up a good part of
    // it in the same direction.
    knock.KnockDown({40.f, -5.f, 0.f}, prop.Position());
    Step();
    EXPECT_EQ(knock.GetState(), EnvironmentProps::PropKnockdown::State::Falling);
    EXPECT_GT(prop.Get<RigidBody>()->Velocity().x, 20.f);
    RunFor(5.0);
    EXPECT_EQ(knock.GetState(), EnvironmentProps::PropKnockdown::State::Idle);
    EXPECT_EQ(prop.Position(), Vec3(3.f, 0.f, 4.f));
    // With its trigger on again the prop can be knocked down a second time.
    EXPECT_TRUE(knock.DetectionTrigger()->IsEnabled());
}

class Detectors : public testing::Test, public PadDrive {
protected:
    SkarvelPointManager& Service() { return *SkarvelPointManager::Instance(); }
    // Changes the layer of the ground under the car instead of moving the car, so speed and slide
    // carry on undisturbed and only the surface differs.
    void LeaveTheRoad() { scene::FindObject("Pad")->layer = Layer::Ground; }
};

TEST_F(Detectors, ASlideOnTheRoadScoresAndLeavingTheRoadEndsIt) {
    BeginDrive();
    SpeedUpTo(60.f);
    Press("Gas").Press("Steer Right").Press("Handbrake").RunFor(0.4);
    Release("Handbrake");
    // Waiting for more than 10 points guarantees that the rounded combo banks at least 10 once the
    // road is left.
    Await("a drift", [&] { return Service().CurrentComboPoints() > 10.f; }, 3);
    LeaveTheRoad();
    RunFor(0.1);
    EXPECT_TRUE(*DriftDetector::isOffroad);
    EXPECT_FALSE(Service().IsDrifting());
    EXPECT_GE(Service().TotalPoints(), 10);  // the combo, rounded
}

TEST_F(Detectors, ATrickIsADriftThatBeganAndEndedNotTheCounterFadingWhileParked) {
    BeginDrive();
    auto table = std::make_shared<MissionsScriptableObject>();
    // The target is far above what this short drive can reach, so the progress stays a plain count
    // of tricks.
    table->allTimeMissions = {{.missionID = "tricks", .missionType = MissionType::Tricks, .targetValue = 100}};
    MissionsHandler& missions = scene::NewManager<MissionsHandler>();
    missions.missions = table;
    const auto tricks = [&] { return missions.GetAllTimeActiveMissions().at(0).currentProgress; };
    int drifts = 0;
    int stops = 0;
    Service().OnDriftStart.Add(Service(), [&] { ++drifts; });
    Service().OnDriftStop.Add(Service(), [&] { ++stops; });

    // While the car is parked the idle timer raises OnDriftStop although no drift began. A mission
    // that counted stops alone would have progress here already.
    RunFor(10);
    EXPECT_GE(stops, 1);
    EXPECT_EQ(tricks(), 0);

    SpeedUpTo(60.f);
    Press("Gas").Press("Steer Right").Press("Handbrake").RunFor(0.4);
    Release("Handbrake");
    Await("a drift", [&] { return Service().CurrentComboPoints() > 10.f; }, 3);
    Release("Gas").Release("Steer Right").Press("Brake");
    Await("a stop", [&] { return Vehicle().getVelocitySize() < 0.1f; }, 20);
    Release("Brake");
    RunFor(10);
    EXPECT_FALSE(Service().IsDrifting());
    EXPECT_GE(drifts, 1);
    // Compared with the counted starts and not with 1, because one slide may break up into several
    // drifts.
    EXPECT_EQ(tricks(), drifts);
}

TEST_F(Detectors, OnlyStandingStillEndsTheDriveNotFastDrivingOffTheRoad) {
    BeginDrive();
    LeaveTheRoad();
    // Longer than the 125 seconds of standing that end the drive further down, so the length of
    // time alone cannot be what ends it.
    Press("Gas").RunFor(130);
    EXPECT_FALSE(Service().SessionEndedByIdle());
    EXPECT_LT(Service().idleTimeValue, 1.f);
    Release("Gas").Press("Brake").Await("a stop", [&] { return Vehicle().getVelocitySize() < 0.1f; }, 60);
    Release("Brake");
    RunFor(125);
    EXPECT_TRUE(Service().SessionEndedByIdle());
}

TEST_F(Detectors, ReversingTakesDistanceOffButTheDriveNeverReportsLessThanNone) {
    BeginDrive();
    Press("Brake");
    RunFor(4);
    Release("Brake");
    // The raw distance is signed and goes negative in reverse. DrivenDistance cuts it off at zero.
    EXPECT_LT(Service().totalDistanceDrive, -2.f);
    EXPECT_EQ(Service().DrivenDistance(), 0.f);
}

TEST_F(Detectors, WatchingTheInstantReplayIsNotStandingStill) {
    BeginDrive();
    SpeedUpTo(40.f);
    RunFor(32);
    Tap("Replay");
    // The idle time is noted once the replay is open. A hundred seconds of watching may add no
    // more than 0.1 to it.
    const float before = Service().idleTimeValue;
    RunFor(100);
    EXPECT_NEAR(Service().idleTimeValue, before, 0.1f);
    EXPECT_FALSE(Service().SessionEndedByIdle());
}

}  // namespace
