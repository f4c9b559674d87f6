/*
 * Checks how the game gets a trusted UTC time over SNTP and what it does when servers fail. One
 * UDP socket on the loopback address plays every server: TimeServers writes its address and port
 * into the settings, and UtcTimerFetch then queries it. The outcome is read through SecureTime.
 */
#include <thread>

#include <arpa/inet.h>
#include <sys/socket.h>

#include "engine/core/Clock.h"
#include "engine/platform/FileDescriptor.h"
#include "engine/platform/Settings.h"
#include "game/shell/clock/SecureTime.h"
#include "game/shell/clock/UtcTimerFetch.h"
#include "support/EngineTest.h"

namespace {

using Packet = std::vector<uint8_t>;

// Builds a 48-byte SNTP reply whose last eight bytes are the transmit timestamp: big-endian
// seconds since 1900, then a binary fraction.
Packet ReplyAt(std::initializer_list<uint8_t> timestamp) {
    Packet reply(40);
    reply.insert(reply.end(), timestamp);
    return reply;
}

/// Stands for as many time servers as it has replies, and gives them in order.
class TimeServers {
public:
    explicit TimeServers(std::vector<Packet> replies, size_t silentOnes = 0) {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(udp.Number(), reinterpret_cast<sockaddr*>(&address), size), 0);
        getsockname(udp.Number(), reinterpret_cast<sockaddr*>(&address), &size);
        Settings::Current().timeServers.assign(replies.size() + silentOnes, "127.0.0.1");
        Settings::Current().timeServerPort = ntohs(address.sin_port);
        // The thread blocks until it has had one request per reply, so a test must not give more
        // replies than will be asked for.
        thread = std::jthread([this, replies] {
            for (const Packet& reply : replies) Answer(reply);
        });
    }

private:
    void Answer(const Packet& reply) {
        uint8_t request[64];
        sockaddr client;
        socklen_t size = sizeof client;
        EXPECT_EQ(recvfrom(udp.Number(), request, sizeof request, 0, &client, &size), 48);
        EXPECT_EQ(request[0], 0x1B);
        sendto(udp.Number(), reply.data(), reply.size(), 0, &client, size);
    }

    FileDescriptor udp{socket(AF_INET, SOCK_DGRAM, 0)};
    // Declared after the socket, so it is joined before the socket closes.
    std::jthread thread;
};

using TrustedClock = EngineTest;

// The third reply has zero seconds but a fraction, and is skipped too. In the fourth, 0xEB1F0400
// seconds is 2025-01-01 and 0x40000000 is a quarter second; ten seconds of frames make 10.25,
// whatever the 30-day jump did to the device clock.
TEST_F(TrustedClock, SkipsShortAndZeroRepliesAndThenIgnoresTheDeviceClock) {
    const TimeServers servers({Packet(20, 0xEE), ReplyAt({0, 0, 0, 0, 0, 0, 0, 0}),
                               ReplyAt({0, 0, 0, 0, 0x40, 0, 0, 0}), ReplyAt({0xEB, 0x1F, 0x04, 0x00, 0x40, 0, 0, 0})});
    scene::NewObject("clock").Add<UtcTimerFetch>();
    Await("the time", SecureTime::IsInitialized);

    Clock::SetUtcTicks(DateTime::UtcNow().AddDays(30).ticks);
    RunFor(10);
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
    waitForAnswers = false;
    scene::NewObject("clock").Add<UtcTimerFetch>();
    RunFor(20);
    EXPECT_FALSE(SecureTime::IsInitialized());

    Restart();
    EXPECT_FALSE(MainThread::WaitForWork({})) << "The query is still out: the restart did not wait for it.";
}

}  // namespace
