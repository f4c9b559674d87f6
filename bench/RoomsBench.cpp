#include <fstream>

#include <benchmark/benchmark.h>

#include "Allocations.h"
#include "engine/core/Clock.h"
#include "engine/math/Vector.h"
#include "net/wire/Host.h"
#include "support/ServerProcess.h"
#include "support/TempFolder.h"

namespace {

using namespace rooms;

constexpr int kRoomCount = 250;
constexpr int kPlayersPerRoom = 4;
constexpr int kPlayerCount = kRoomCount * kPlayersPerRoom;
constexpr int kPlayersPerSocket = 20;
constexpr int kStreamRate = 10;      ///< messages a second, as in the game
constexpr int kStreamsPerCall = 10;  ///< every player also makes one reliable call a second
constexpr double kDuration = 10;     ///< s
constexpr double kPatience = 30;     ///< s

/// A thousand players on one thread, who stream what a car does and time what the others send.
class Crowd {
public:
    std::vector<double> delays;  ///< s
    int callsSent = 0;
    int callsReceived = 0;

    explicit Crowd(uint16_t port) {
        for (int index = 0; index < kPlayerCount; ++index) {
            if (index % kPlayersPerSocket == 0) hosts.emplace_back(kPlayersPerSocket);
            players.push_back({&hosts.back(), hosts.back().Connect("127.0.0.1", port), index / kPlayersPerRoom});
        }
        PollUntil([&] { return seated == kPlayerCount; });
        if (seated < kPlayerCount) throw std::runtime_error("Not every player got a seat.");
    }

    /// The players take turns, so that the load is as even as that of unrelated games.
    void Drive() {
        const double start = Clock::Realtime();
        for (int turn = 0; Clock::Realtime() - start < kDuration; Poll()) {
            for (; turn < (Clock::Realtime() - start) * kStreamRate * kPlayerCount; ++turn) {
                const int index = turn % kPlayerCount;
                Stream(players[index], (turn / kPlayerCount + index) % kStreamsPerCall == 0);
            }
        }
        PollUntil([&] { return Lost() == 0; });
    }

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
                Player& player = players[socket * kPlayersPerSocket + event->peer - 1];
                if (event->kind == Host::Event::Kind::Received) Receive(player, DecodeNotice(event->packet).value());
                if (event->kind != Host::Event::Kind::Connected) continue;
                player.Send(request::Hello{});
                player.Send(request::CreateRoom{std::to_string(player.room), {.capacity = kPlayersPerRoom}, true});
            }
        }
    }

    void PollUntil(const std::function<bool()>& condition) {
        for (const double start = Clock::Realtime(); !condition() && Clock::Realtime() - start < kPatience;) Poll();
    }

    std::deque<Host> hosts;
    std::vector<Player> players;
    int seated = 0;
};

void Load(benchmark::State& state) {
    const TempFolder folder;
    const ServerProcess server(folder.Path());
    Crowd crowd(server.RoomsPort());
    for (auto _ : state) crowd.Drive();

    std::ranges::sort(crowd.delays);
    state.counters["p50_ms"] = crowd.delays.at(crowd.delays.size() / 2) * 1000;
    state.counters["p99_ms"] = crowd.delays.at(crowd.delays.size() * 99 / 100) * 1000;
    state.counters["relayed_per_s"] = static_cast<double>(crowd.delays.size()) / kDuration;
    state.counters["lost"] = crowd.Lost();
    state.counters["rss_mb"] = PeakMegabytes(server.Id());
}

BENCHMARK(Load)->Name("Rooms/Load")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
