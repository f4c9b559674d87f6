/*
 * Loads a server process with full rooms of simulated players and reports message delay, lost
 * calls, and the server's processor time and memory. Crowd connects and seats all players in its
 * constructor; Drive then sends streams at a steady rate and polls the sockets in between, all on
 * one thread. Each stream carries its sending time, which the receiving player subtracts from the
 * same process's clock. Load takes its processor readings around Drive alone, after the seating.
 */
#include <benchmark/benchmark.h>

#include "ProcessStats.h"
#include "engine/core/Clock.h"
#include "engine/math/Vector.h"
#include "net/wire/Host.h"
#include "support/ServerProcess.h"
#include "support/TempFolder.h"

namespace {

using namespace rooms;

constexpr int kRoomCount = 250;
constexpr int kPlayersPerRoom = 4;
// Players share sockets: a thousand of them need 50 hosts.
constexpr int kPlayersPerSocket = 20;
constexpr int kStreamRate = 10;      ///< messages a second, as in the game
constexpr int kStreamsPerCall = 10;  ///< every player also makes one reliable call a second
constexpr double kDuration = 10;     ///< s
constexpr double kPatience = 30;     ///< s

/// Players of full rooms on one thread, who stream what a car does and time what the others send.
class Crowd {
public:
    std::vector<double> delays;  ///< s
    int callsSent = 0;
    int callsReceived = 0;

    Crowd(uint16_t port, int rooms) : playerCount(rooms * kPlayersPerRoom) {
        for (int index = 0; index < playerCount; ++index) {
            if (index % kPlayersPerSocket == 0) hosts.emplace_back(kPlayersPerSocket);
            players.push_back({&hosts.back(), hosts.back().Connect("127.0.0.1", port), index / kPlayersPerRoom});
        }
        PollUntil([&] { return seated == playerCount; });
        if (seated < playerCount) throw std::runtime_error("Not every player got a seat.");
    }

    /// The players take turns, so that the load is as even as that of unrelated games.
    void Drive() {
        const double start = Clock::Realtime();
        for (int turn = 0; Clock::Realtime() - start < kDuration; Poll()) {
            // Sends whatever has fallen due by now, so a slow poll is caught up on: with 1000
            // players, 500 turns are due after 0.05 s.
            for (; turn < (Clock::Realtime() - start) * kStreamRate * playerCount; ++turn) {
                const int index = turn % playerCount;
                // The index shifts the calls, so that a tenth of the players call in each round:
                // player 3 calls in rounds 7, 17, 27 and so on.
                Stream(players[index], (turn / playerCount + index) % kStreamsPerCall == 0);
            }
        }
        PollUntil([&] { return Lost() == 0; });
    }

    // A call should reach the three others in the room, so 1000 calls sent expect 3000 received.
    // Streams are not part of this count.
    int Lost() const { return callsSent * (kPlayersPerRoom - 1) - callsReceived; }

private:
    struct Player {
        Host* host;
        PeerId peer;
        int room;
        ViewId car = 0;

        void Send(const Request& message) const { host->Send(peer, EncodeRequest(message), DeliveryOf(message)); }
    };

    void Stream(const Player& player, bool alsoCall) {
        const Vec3 any(1, 2, 3);
        // The time must stay the last value, because Receive reads it from the back.
        const Values car{1.f, 0.f, 0.5f, 0.f, 3, false, any, Quat(1, 0, 0, 0), any, any, Clock::Realtime()};
        player.Send(request::Stream{player.car, {{0, car}}});
        if (!alsoCall) return;
        player.Send(request::Call{player.car, Target::Others, "Flash", {true}});
        ++callsSent;
    }

    void Receive(Player& player, const Notice& notice) {
        if (const auto* stream = std::get_if<notice::Streamed>(&notice)) {
            delays.push_back(Clock::Realtime() - *stream->slices[0].values.back().As<double>());
        } else if (const auto* joined = std::get_if<notice::JoinedRoom>(&notice)) {
            player.car = joined->self * kViewsPerActor + 1;
            player.Send(request::Spawn{player.car, "Car", {}, {1, 0, 0, 0}});
            ++seated;
        } else if (std::holds_alternative<notice::Called>(notice)) {
            ++callsReceived;
        }
    }

    void Poll() {
        for (size_t socket = 0; socket < hosts.size(); ++socket) {
            while (const auto event = hosts[socket].Poll({})) {
                // Peers count from 1 on each socket, in the order of connecting: peer 5 on socket
                // 2 is player 44, in room 11. This holds only while the constructor fills one
                // socket before it opens the next.
                Player& player = players[socket * kPlayersPerSocket + event->peer - 1];
                if (event->kind == Host::Event::Kind::Received) Receive(player, DecodeNotice(event->packet).value());
                if (event->kind != Host::Event::Kind::Connected) continue;
                player.Send(request::Hello{});
                player.Send(request::CreateRoom{std::to_string(player.room), {.capacity = kPlayersPerRoom}, true});
            }
        }
    }

    // Gives up silently after kPatience, so callers check for themselves: the constructor compares
    // the seats, and Load reports what is still lost.
    void PollUntil(const std::function<bool()>& condition) {
        for (const double start = Clock::Realtime(); !condition() && Clock::Realtime() - start < kPatience;) Poll();
    }

    const int playerCount;
    // Players point into this container, so it must not move its elements as it grows.
    std::deque<Host> hosts;
    std::vector<Player> players;
    int seated = 0;
};

/// Players in as many full rooms as asked, with the server's processor time and memory.
void Load(benchmark::State& state, int rooms) {
    const TempFolder folder;
    const ServerProcess server(folder.Path());
    Crowd crowd(server.RoomsPort(), rooms);
    const double cpuBefore = CpuSeconds(server.Id());
    const double start = Clock::Realtime();
    for (auto _ : state) crowd.Drive();
    const double seconds = Clock::Realtime() - start;
    const double serverCpu = CpuSeconds(server.Id()) - cpuBefore;

    state.counters["p50_ms"] = Percentile(crowd.delays, 0.5) * 1000;
    state.counters["p99_ms"] = Percentile(crowd.delays, 0.99) * 1000;
    // Right for one iteration only, since delays pile up over all of them. A thousand players at
    // 10 messages a second, each heard by three others, would give 30,000.
    state.counters["relayed_per_s"] = static_cast<double>(crowd.delays.size()) / kDuration;
    state.counters["lost"] = crowd.Lost();
    state.counters["rss_mb"] = PeakMegabytes(server.Id());
    // Relative to one core: 5 s of processor time in 10 s is 50, and several busy threads can
    // exceed 100.
    state.counters["server_cpu_pct"] = serverCpu / seconds * 100;
}

void LoadOfSize(benchmark::State& state) {
    Load(state, static_cast<int>(state.range(0)));
}

}  // namespace

BENCHMARK_CAPTURE(Load, thousandPlayers, kRoomCount)->Name("Rooms/Load")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(LoadOfSize)->Name("Rooms/Load/Rooms")->Arg(50)->Arg(125)->Iterations(1)->Unit(benchmark::kSecond);
