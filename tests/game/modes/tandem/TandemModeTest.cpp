/*
 * Exercises tandem drift from three sides: what the end of an attempt pays, how long the recorder
 * runs, and how a ghost car plays a saved run back. The attempt tests build a small scene around a
 * disabled session and call the mode directly, while the recorder and ghost tests start a drive
 * through PadDrive and let game time pass. The playback tests first save a run under a name and
 * the ghost then loads it by that name, so SaveRun has to come before LoadAndPlay.
 */
#include <gmock/gmock.h>

#include "content/screens/drive/ResultsScreen.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/BuildScope.h"
#include "game/common/SessionResult.h"
#include "game/modes/tandem/TandemDriftMode.h"
#include "game/modes/tandem/TandemGhost.h"
#include "game/modes/tandem/TandemRecorderUI.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/SavedData.h"
#include "game/shell/session/GameManager.h"
#include "game/vehicle/Vehicle.h"
#include "support/EngineTest.h"
#include "support/PadDrive.h"

namespace {

using TandemMode::TandemDriftMode;
using TandemMode::TandemStageData;

class TandemAttempt : public EngineTest {
protected:
    // Builds the mode with a session and its results screen, then runs one step before handing it
    // back. withRecord decides whether a DataHandler exists. The inner braces end the build scope
    // before that step, and the pointer is declared outside them so that it is still there for the
    // return.
    TandemDriftMode& Build(bool withRecord) {
        LogWatcher::AllowError("Cannot spawn offline car");
        TandemDriftMode* mode = nullptr;
        {
            const BuildScope scope;
            if (withRecord) scene::NewManager<DataHandler>();
            auto& session = scene::NewManager<GameManager>();
            session.SetEnabled(false);
            BuildResultsScreen(session);
            mode = &scene::NewManager<TandemDriftMode>();
            // Coins, XP and car id all differ, so a mix-up between them would show in the expected
            // values.
            mode->currentStage = std::make_shared<TandemStageData>(TandemStageData{.stageId = "s",
                                                                                   .coinReward = 50,
                                                                                   .xpReward = 5,
                                                                                   .carRewardId = 4,
                                                                                   .oneStarScore = 1,
                                                                                   .twoStarScore = 2,
                                                                                   .threeStarScore = 3});
        }
        Step();
        return *mode;
    }
};

TEST_F(TandemAttempt, WithoutARecordTheRewardsAndTheProgressAreSkipped) {
    TandemDriftMode& mode = Build(false);
    // With no DataHandler in the scene, both calls have to return quietly instead of throwing.
    EXPECT_NO_THROW(mode.GrantStageRewards());
    EXPECT_NO_THROW(mode.SaveStageProgress(10));
}

TEST_F(TandemAttempt, TheFirstEndOfTheDriveShowsTheResultsAndTheSecondNothing) {
    TandemDriftMode& mode = Build(true);
    mode.EndMode();
    EXPECT_EQ(mode.GetState(), TandemDriftMode::State::Finished);
    EXPECT_TRUE(GameManager::Instance()->SessionEnded());
    AwaitSight("Results/Continue");
    ::PlayerData& record = SavedData::PlayerData();
    // The grant and the results' base: the stage pays its coins twice before the claim.
    EXPECT_EQ(record.coins, 2 * 50);
    // The car id comes from carRewardId. The stage counts as completed even though no star was
    // earned, as nothing was driven to reach oneStarScore.
    EXPECT_THAT(record.unlockedCars, testing::Contains(4));
    EXPECT_EQ(record.tandemProgress.GetStage("s").starsEarned, 0);
    EXPECT_TRUE(record.tandemProgress.GetStage("s").completed);

    // A second end with other figures must change nothing: the record stays at 100 coins, although
    // 70 more are on offer.
    GameManager::Instance()->EndSession({.trackName = "First Track", .coinsBase = 70});
    EXPECT_FALSE(GameManager::Instance()->postGameOpen);
    EXPECT_EQ(record.coins, 2 * 50);
}

}  // namespace

namespace {

class TandemRecording : public PadDrive, public testing::Test {};

TEST_F(TandemRecording, StopsByItselfAfterThreeMinutes) {
    BeginDrive();
    auto& recorder = scene::NewObject("Recorder").Add<TandemMode::TandemRecorderUI>();
    Step();
    recorder.ToggleRec();
    // 179.9 s and then 0.2 s more put the two checks on either side of the 180 s limit. The 5400
    // frames left at the end are 30 for each of those seconds.
    RunFor(179.9);
    EXPECT_TRUE(recorder.IsRecording());
    RunFor(0.2);
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_EQ(recorder.Frames().size(), 5400u);
}

}  // namespace

namespace {

using TandemMode::TandemGhost;
using TandemMode::TandemReplaySaver;

class TandemGhostCar : public PadDrive, public testing::Test {
protected:
    /// 60 frames at 25 a second, moving from the start, 40 m to the side of the player's car.
    void SaveRun() {
        std::vector<TandemReplaySaver::ReplayFrame> frames;
        for (int index = 0; index < 60; ++index) {
            // Times start at 0.04 s, not at zero, and end at 2.4 s, so the run goes from z = 0.4
            // to z = 24.
            const float t = static_cast<float>(index + 1) / 25.f;
            frames.push_back({.t = t, .px = 40.f, .py = 0.2f, .pz = 10.f * t});
        }
        ASSERT_TRUE(TandemReplaySaver::Save(frames, 60, 0, 25, "run"));
    }
};

TEST_F(TandemGhostCar, WearsTheLookAndShapeOfAnotherCarWithoutItsBehaviour) {
    BeginDrive();
    SaveRun();
    auto& ghost = scene::NewObject("Ghost").Add<TandemGhost>();
    const Template look = session->Cars.front();
    ASSERT_TRUE(ghost.LoadAndPlay("run", &look));
    const Object& body = *ghost.GhostObject();
    // The ghost is built from a full car, so these checks look for leftovers. The search for a
    // Vehicle includes inactive objects, since one that was merely switched off would still count
    // as a leftover.
    EXPECT_EQ(scene::FindObject("TempWheelReader"), nullptr);
    EXPECT_NE(body.Get<ConvexCollider>(), nullptr) << "the source's own collider, on its root";
    EXPECT_EQ(body.Get<ConvexCollider>()->material->name, "GhostSlippery");
    EXPECT_EQ(body.GetInChildren<Durvane::Vehicle>(Search::IncludeInactive), nullptr);
    EXPECT_NE(body.FindDescendant("0LWheel"), nullptr);
    const auto renderers = body.GetAllInChildren<MeshRenderer>(Search::IncludeInactive);
    EXPECT_TRUE(std::ranges::any_of(renderers, [](const MeshRenderer* each) { return !each->levels.empty(); }))
        << "the far levels come along";
    // The single vehicle in the scene is the player's own.
    EXPECT_EQ(scene::FindAll<Durvane::Vehicle>().size(), 1u);
}

TEST_F(TandemGhostCar, AtHalfSpeedTakesTwiceTheRunsTimeAndEndsAtItsLastFrame) {
    BeginDrive();
    SaveRun();
    auto& ghost = scene::NewObject("Ghost").Add<TandemGhost>();
    ASSERT_TRUE(ghost.LoadAndPlay("run"));
    ghost.PlaybackSpeed = 0.5f;
    // 59 steps of 0.04 s of the run, each taking 0.08 s.
    RunFor(4.6);
    EXPECT_TRUE(ghost.IsPlaying());
    // 4.6 s at half speed covers 2.3 s of the run, and the first frame already lies at z = 0.4,
    // hence 23.4. The whole run lasts 59 * 0.08 = 4.72 s, so it still plays at 4.6 s and is over
    // at 4.8 s.
    EXPECT_NEAR(ghost.GhostObject()->Position().z, 10.f * 2.3f + 0.4f, 1.f);
    RunFor(0.2);
    EXPECT_FALSE(ghost.IsPlaying());
    EXPECT_EQ(scene::FindObject("TandemGhost"), nullptr);

    ASSERT_TRUE(ghost.LoadAndPlay("run"));
    // A negative speed neither rewinds nor ends the run: after a second the ghost still stands on
    // its first frame, at z = 0.4.
    ghost.PlaybackSpeed = -1.f;
    RunFor(1);
    EXPECT_TRUE(ghost.IsPlaying());
    EXPECT_NEAR(ghost.GhostObject()->Position().z, 0.4f, 0.01f);
}

TEST_F(TandemGhostCar, ItsTriggerTellsOfACarComingInAndOfNothingElse) {
    BeginDrive();
    int touches = 0;
    // Both zones add to the same counter, so the second check also proves that the first zone has
    // stayed silent.
    const auto zone = [&touches](const Vec3& at) -> Object& {
        auto& trigger = scene::NewObject("Ghost Zone", {at}).Add<BoxCollider>(Vec3(6));
        trigger.SetTrigger(true);
        trigger.GetObject().Add<TandemMode::TandemGhostCollider>().OnPlayerCollision.Add([&touches] { ++touches; });
        return trigger.GetObject();
    };
    const Vec3 away = session->car->Position() + Vec3(0, 0, 40);
    zone(away);
    auto& crate = scene::NewObject("Crate", {away + Vec3(0, 0, 10)}).Add<RigidBody>();
    crate.GetObject().Add<BoxCollider>(Vec3(1));
    crate.SetKinematic(true);
    // The crate spends a moment outside the zone, 10 m further on, so that the move afterwards is
    // a real entry.
    RunFor(0.1);
    crate.MovePosition(away);
    RunFor(0.3);
    EXPECT_EQ(touches, 0) << "a crate is no car";

    zone(session->car->Position());
    RunFor(0.3);
    // Exactly one: a car that stays inside for 0.3 s must not be told of again.
    EXPECT_EQ(touches, 1);
}

}  // namespace
