/*
 * Drives each planned tandem run anew, compares the recorded text with the shipped replay and
 * judges the figures of the drive. The comparison is exact, so a recording has to come out the
 * same each time.
 */
#include <cstdlib>

#include <gmock/gmock.h>

#include "engine/platform/Assets.h"
#include "engine/platform/Files.h"
#include "support/EngineTest.h"
#include "support/TandemRuns.h"

namespace {

/// Set by scripts/tandem-runs, which writes the runs instead of comparing them.
constexpr const char* kRecordVariable = "SKARVEL_RECORD_TANDEM_RUNS";

class TandemRuns : public EngineTest {};

TEST_F(TandemRuns, EachShippedRunIsTheDriftersOwnAndReallyDrifts) {
    const bool recording = std::getenv(kRecordVariable) != nullptr;
    for (const tandem_runs::Plan& plan : tandem_runs::Stages()) {
        SCOPED_TRACE(plan.name);
        tandem_runs::Figures figures;
        const std::string text = tandem_runs::Record(*this, plan, &figures);
        // The next plan starts from a restarted engine, not from the state this drive left.
        Restart();
        const auto shipped = platform::AssetPath("data/TandemReplays/" + plan.name + ".json");
        // Written before it is read back, so a recording run compares the new file with itself,
        // while the figures below are still judged.
        if (recording) files::WriteAtomically(shipped, text);
        EXPECT_EQ(files::Read(shipped), text) << "run scripts/tandem-runs";

        EXPECT_THAT(figures.seconds, testing::AllOf(testing::Ge(40.), testing::Le(90.)));
        EXPECT_GT(figures.movingDrift, 0.6);
        EXPECT_GE(figures.sideSwitches, 3);
        EXPECT_TRUE(figures.onRoad);
        EXPECT_GE(figures.clearBehind, 8.f);
    }
}

}  // namespace
