/*
 * Starts the clock at the run's fixed instant, then either acts as the game process, if the
 * arguments ask for it, or runs the tests with a listener that resets shared state around each
 * one.
 */
#include <gmock/gmock.h>

#include "engine/core/Clock.h"
#include "engine/core/RunLocal.h"
#include "engine/core/Task.h"
#include "support/GameProcess.h"
#include "support/LogWatcher.h"
#include "support/TestClock.h"

namespace {

/// Watches each test's log, and leaves nothing of one test to the next.
class TestIsolation : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        TestClock::Restart();
        LogWatcher::BeginTest();
    }

    void OnTestEnd(const testing::TestInfo&) override {
        TaskFrame::DestroyAll();
        RunLocalBase::ResetAll();
        MainThread::Clear();
        Clock::UseSystem();
        LogWatcher::EndTest();
    }
};

}  // namespace

int main(int argc, char** argv) {
    TestClock::Restart();
    if (const auto exitCode = GameProcess::RunIfAsked(argc, argv)) return *exitCode;
    testing::InitGoogleMock(&argc, argv);
    // Google Test takes ownership of the listener and deletes it.
    testing::UnitTest::GetInstance()->listeners().Append(new TestIsolation);
    return RUN_ALL_TESTS();
}
