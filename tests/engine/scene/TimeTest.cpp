#include <optional>

#include "engine/core/Clock.h"
#include "engine/scene/Time.h"
#include "support/EngineTest.h"

namespace {

/// The game time of each frame and fixed step, as the game's code reads it.
class Stopwatch : public Component {
public:
    std::vector<double> times;
    std::vector<float> fractions;

private:
    void OnFixedUpdate() override { times.push_back(Time::Now()); }
    void OnUpdate() override {
        times.push_back(Time::Now());
        fractions.push_back(Time::FixedStepFraction());
    }
};

/// Sets a deadline some seconds off and waits out those seconds, as a component does that ends what it began.
class Waiter : public Component {
public:
    std::optional<bool> reachedOnWaking;

    void Begin(double seconds) { Start(WaitOut(seconds)); }

private:
    Routine WaitOut(double seconds) {
        const double deadline = Time::Now() + seconds;
        co_await Seconds(seconds);
        reachedOnWaking = Time::Reached(deadline);
    }
};

using GameTime = EngineTest;

TEST_F(GameTime, IsTheSameWhateverTheClockShowedWhenTheGameStarted) {
    std::vector<double> first;
    for (const double clockAtStart : {0., 0.37, 4'321.987, 3. * 86'400. + 0.1}) {
        Clock::Advance(clockAtStart);
        Restart();
        Stopwatch& watch = scene::NewObject("watch").Add<Stopwatch>();
        Step(500);
        // One step a frame: each frame shows its step's poses, not a blend with the step before.
        EXPECT_THAT(watch.fractions, testing::Each(0.f)) << "started at " << clockAtStart << " s";
        if (first.empty()) first = watch.times;
        EXPECT_EQ(watch.times, first) << "started at " << clockAtStart << " s";
    }
}

TEST_F(GameTime, ADeadlineFallsOnTheSameStepHoweverLongTheGameRanBefore) {
    constexpr double kDelay = 1.5;  // s, a whole number of steps
    constexpr int kSteps = 75;
    struct Deadline {
        double time;
        int setInFrame;
    };
    std::vector<Deadline> pending;
    for (int frame = 0; frame < 2'000 + kSteps; ++frame) {
        if (frame < 2'000) pending.push_back({Time::Now() + kDelay, frame});
        Step();
        std::erase_if(pending, [&](const Deadline& deadline) {
            if (!Time::Reached(deadline.time)) return false;
            EXPECT_EQ(frame + 1 - deadline.setInFrame, kSteps) << "set " << deadline.setInFrame << " frames in";
            return true;
        });
    }
    EXPECT_TRUE(pending.empty());
}

TEST(RealTime, ADeadlineFallsOnTheSameFrameHoweverLongTheProgramRan) {
    Clock::UseVirtual();
    constexpr float kDelay = 1.1f;  // s, as a setting holds it
    for (const double ranBefore : {0., 0.37, 4'321.987, 3. * 86'400. + 0.1, 1'000'003.3}) {
        Clock::Advance(ranBefore);
        const double due = Clock::Realtime() + kDelay;
        int frames = 0;
        for (; !Clock::Reached(due) && frames < 100; ++frames) Clock::Advance(0.02);
        EXPECT_EQ(frames, 55) << "after " << ranBefore << " s";
    }
}

TEST_F(GameTime, ARoutineWakesFromItsSecondsOnlyOnceTheirDeadlineIsReached) {
    // The last frame before the deadline ends short of it by none, by a tick, by a few (within rounding) and by more.
    for (const double shortBy : {0., 1e-7, 5e-7, 2e-6}) {
        Restart();
        Waiter& waiter = scene::NewObject("waiter").Add<Waiter>();
        Step();
        waiter.Begin(1.);
        Step(49);
        frameTime = 0.02 - shortBy;
        Step();
        frameTime = 0.02;
        Step();
        EXPECT_EQ(waiter.reachedOnWaking, std::optional(true)) << "short by " << shortBy << " s";
    }
}

}  // namespace
