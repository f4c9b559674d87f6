/*
 * Checks the ladder of tandem stages against the replays they name. For each stage the replay is
 * loaded and walked frame by frame to find the best score it allows, and the star scores must rise
 * in order and stay below that.
 */
#include <gmock/gmock.h>

#include "content/scenes/TandemScene.h"
#include "engine/math/Rotation.h"
#include "game/modes/tandem/TandemGhost.h"
#include "game/modes/tandem/TandemReplaySaver.h"
#include "game/modes/tandem/TandemScoringSystem.h"
#include "game/modes/tandem/TandemStageData.h"
#include "support/EngineTest.h"

namespace {

using namespace TandemMode;

/// The score of a chaser that holds the perfect zone all the way and slides at the ghost's own angle.
float Ceiling(const TandemReplaySaver::ReplayFile& run) {
    float score = 0.f;
    for (int index = 1; index < run.frameCount; ++index) {
        const auto& before = run.frames[index - 1];
        const auto& now = run.frames[index];
        // Height is left out, so slopes add nothing to the speed.
        const Vec3 step{now.px - before.px, 0.f, now.pz - before.pz};
        const float dt = now.t - before.t;
        // Frames without elapsed time are dropped before the division. The rest must reach 15
        // km/h: 0.1 m in 0.02 s is 18 km/h and counts, 0.08 m is 14.4 km/h and does not. This also
        // keeps a step of no length from being normalized below.
        if (dt <= 0.f || math::Length(step) / dt * 3.6f < 15.f) continue;
        const Vec3 nose = math::Flatten(Quat(now.rw, now.rx, now.ry, now.rz) * math::kForward);
        // The angle between where the car points and where it moves; without its sign, slides to
        // either side score alike.
        const float angle = std::abs(math::SignedAngle(math::Normalize(nose), math::Normalize(step), math::kUp));
        score += TandemScoringSystem::PERFECT_MULTIPLIER * TandemScoringSystem::DriftTier(angle) * dt;
    }
    return score;
}

class StageLadder : public EngineTest {};

TEST_F(StageLadder, EveryStageHasAUsableRunAnOrderAnIdAndStarsBelowItsCeiling) {
    const auto database = TandemStages();
    ASSERT_GE(database->StageCount(), 1);
    std::set<std::string> ids;
    for (int order = 0; order < database->StageCount(); ++order) {
        const TandemStageData& stage = *database->stages[order];
        SCOPED_TRACE(stage.stageId);
        EXPECT_EQ(stage.stageOrder, order);
        EXPECT_FALSE(stage.stageId.empty());
        EXPECT_TRUE(ids.insert(stage.stageId).second) << "a repeated id";
        EXPECT_FALSE(stage.displayName.empty());
        EXPECT_FALSE(stage.displayNameArabic.empty());
        EXPECT_EQ(stage.carRewardId, -1);
        const auto run = TandemReplaySaver::Load(stage.replayFilename);
        // Ends the test on an unusable run before the next line dereferences it.
        ASSERT_TRUE(TandemGhost::IsReplayUsable(run.get()));
        const float ceiling = Ceiling(*run);
        EXPECT_LT(0, stage.oneStarScore);
        EXPECT_LT(stage.oneStarScore, stage.twoStarScore);
        EXPECT_LT(stage.twoStarScore, stage.threeStarScore);
        // Three stars must stay within reach of a perfect chase.
        EXPECT_LT(stage.threeStarScore, ceiling);
    }
    EXPECT_TRUE(database->stages.front()->unlockedByDefault || database->stages.front()->stageOrder == 0);
}

}  // namespace
