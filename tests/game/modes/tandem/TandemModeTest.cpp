#include <gmock/gmock.h>

#include "content/screens/drive/ResultsScreen.h"
#include "engine/scene/BuildScope.h"
#include "game/modes/tandem/TandemDriftMode.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/SavedData.h"
#include "game/shell/session/GameManager.h"
#include "game/modes/tandem/TandemRecorderUI.h"
#include "support/EngineTest.h"
#include "support/PadDrive.h"

namespace {

using TandemMode::TandemDriftMode;
using TandemMode::TandemStageData;

class TandemAttempt : public EngineTest {
protected:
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
    EXPECT_THAT(record.unlockedCars, testing::Contains(4));
    EXPECT_EQ(record.tandemProgress.GetStage("s").starsEarned, 0);
    EXPECT_TRUE(record.tandemProgress.GetStage("s").completed);

    GameManager::Instance()->EndSession(false, false, "First Track", 1, 0.f, 0, 0, 0, 70, 0.f, 0.f);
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
    RunFor(179.9);
    EXPECT_TRUE(recorder.IsRecording());
    RunFor(0.2);
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_EQ(recorder.Frames().size(), 5400u);
}

}  // namespace
