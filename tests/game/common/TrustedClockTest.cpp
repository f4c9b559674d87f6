/*
 * Checks that UtcTimerFetch sets SecureTime from a time server's reply, or from the device when no
 * reply is usable, without blocking the game. TimeServers plays the prepared replies.
 */
#include "engine/core/Clock.h"
#include "game/common/clock/SecureTime.h"
#include "game/common/clock/UtcTimerFetch.h"
#include "support/EngineTest.h"
#include "support/TimeServers.h"

namespace {

using Packet = TimeServers::Packet;

Packet ReplyAt(std::initializer_list<uint8_t> timestamp) {
    return TimeServers::ReplyAt(timestamp);
}

using TrustedClock = EngineTest;

TEST_F(TrustedClock, SkipsShortAndZeroRepliesAndThenIgnoresTheDeviceClock) {
    // One reply is too short, one is all zero and one has a fraction but no seconds. Each must be
    // passed over for the fourth.
    const TimeServers servers({Packet(20, 0xEE), ReplyAt({0, 0, 0, 0, 0, 0, 0, 0}),
                               ReplyAt({0, 0, 0, 0, 0x40, 0, 0, 0}), ReplyAt({0xEB, 0x1F, 0x04, 0x00, 0x40, 0, 0, 0})});
    scene::NewObject("clock").Add<UtcTimerFetch>();
    Await("the time", SecureTime::IsInitialized);

    Clock::SetUtcTicks(DateTime::UtcNow().AddDays(30).ticks);
    RunFor(10);
    // Ten seconds of frames and the quarter second in the reply make 10.25, untouched by the 30
    // days.
    EXPECT_NEAR(SecureTime::UtcNow().SecondsSince(*DateTime::Parse("2025-01-01T00:00:00Z")), 10.25, 1e-3);
}

TEST_F(TrustedClock, FallsBackToTheDeviceWhenNoServerAnswersWell) {
    const TimeServers servers({Packet(1)});
    scene::NewObject("clock").Add<UtcTimerFetch>();
    Await("the time", SecureTime::IsInitialized);
    EXPECT_NEAR(SecureTime::UtcNow().SecondsSince(DateTime::UtcNow()), 0, 1e-3);
}

TEST_F(TrustedClock, NeitherFramesNorQuittingWaitForASilentServer) {
    const TimeServers servers({}, 4);
    // Switched off before the query starts, or the frames would wait for it.
    waitForAnswers = false;
    scene::NewObject("clock").Add<UtcTimerFetch>();
    RunFor(20);
    EXPECT_FALSE(SecureTime::IsInitialized());

    Restart();
    EXPECT_FALSE(MainThread::WaitForWork({})) << "The query is still out: the restart did not wait for it.";
}

}  // namespace
