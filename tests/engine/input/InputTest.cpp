/*
 * Feeds raw key and finger events through input::feed and checks what the game sees after a Step,
 * including events that arrive faster than frames.
 */
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "support/EngineTest.h"

namespace {

using Input = EngineTest;

TEST_F(Input, ATapWithinOneFrameStillShowsEveryPhase) {
    input::feed::FingerDown(3, {10, 10});
    input::feed::FingerUp(3);
    input::feed::FingerDown(3, {50, 50});

    // All three events came before the first Step, so they have to be queued and let out one phase
    // per frame.
    for (const Touch::Phase phase : {Touch::Phase::Began, Touch::Phase::Ended, Touch::Phase::Began}) {
        Step();
        ASSERT_EQ(input::Touches().size(), 1u);
        EXPECT_EQ(input::Touches()[0].phase, phase);
    }
}

TEST_F(Input, KeysDriveNothingWhileTypingOrAfterTheFocusIsLost) {
    input::feed::KeyDown(Key::A);
    Step();
    EXPECT_EQ(input::RawAxis("Horizontal"), -1);
    EXPECT_EQ(input::RawAxis("No such axis"), 0);

    input::SetTyping(true);
    // Typing silences the axis at once, without a Step, though the key is still down.
    EXPECT_EQ(input::RawAxis("Horizontal"), 0);

    input::SetTyping(false);
    input::feed::ReleaseAll();
    Step();
    EXPECT_FALSE(input::IsHeld(Key::A));
}

}  // namespace
