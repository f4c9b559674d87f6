/*
 * Plays tweens on an object over simulated seconds and checks its pose, the callbacks and what
 * ends a tween.
 */
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "support/EngineTest.h"

namespace {

using Tweens = EngineTest;

TEST_F(Tweens, EachStepOfASequenceStartsWhereTheLastEnded) {
    Object& object = scene::NewObject("card");
    int calls = 0;
    // Game time stands still, so the sequence moves only because of OnRealTime.
    Time::SetScale(0);
    tween::Sequence(object)
        .Then(tween::MoveLocal(object, {10, 0, 0}, 1))
        .Together(tween::Scale(object, 2.f, 0.5f))
        .ThenWait(1)
        .Then(tween::MoveLocal(object, {20, 0, 0}, 1).With(Ease::Linear))
        .ThenCall([&] { ++calls; })
        .OnRealTime();

    // The second move runs from 2 s to 3 s, so 2.5 s is halfway from 10 to 20.
    RunFor(2.5);
    EXPECT_NEAR(object.LocalPosition().x, 15, 0.01);
    EXPECT_EQ(object.LocalScale().x, 2);
    RunFor(1);
    EXPECT_EQ(object.LocalPosition().x, 20);
    EXPECT_EQ(calls, 1);
}

TEST_F(Tweens, ATweenEndsWithItsTargetWithoutCompleting) {
    Object& object = scene::NewObject("card");
    // Ping-pong goes on without end, and a destroyed target must not count as completion.
    const Tween pulse = tween::Scale(object, 2.f, 0.1f).PingPong().OnComplete([] { FAIL(); });
    RunFor(1);
    EXPECT_TRUE(pulse.IsPlaying());

    object.Destroy();
    RunFor(1);
    EXPECT_FALSE(pulse.IsPlaying());
}

}  // namespace
