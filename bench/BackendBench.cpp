#include <benchmark/benchmark.h>

#include "ProcessStats.h"
#include "support/ServerProcess.h"
#include "support/TestBackend.h"

namespace {

using Stopwatch = std::chrono::steady_clock;

constexpr int kClients = 64;
constexpr size_t kSaveBytes = 20'000;  ///< of the old shape
constexpr std::chrono::seconds kDuration{3};

struct Player {
    std::shared_ptr<backend::Client> client;
    backend::SessionPtr session;
};

/// Text with as many quotation marks to escape as a real save has.
std::string SaveText(int serial, size_t bytes) {
    std::string text;
    while (text.size() < bytes) text += fmt::format(R"("member{}":{},)", text.size(), serial);
    return text;
}

/// Each write's time until its acknowledgement, in seconds.
Task<std::vector<double>> WriteUntil(Player player, Stopwatch::time_point end, size_t bytes) {
    const std::array saves{SaveText(1, bytes), SaveText(2, bytes)};
    std::string version = backend::kCreateOnly;
    std::vector<double> latencies;
    while (Stopwatch::now() < end) {
        const auto sent = Stopwatch::now();
        const std::string& save = saves[latencies.size() % 2];
        version = co_await player.client->WriteObject(player.session, {"saves", "main", save, version});
        latencies.push_back(std::chrono::duration<double>(Stopwatch::now() - sent).count());
    }
    co_return latencies;
}

/// Real clients write their saves conditionally to the real server program, each waiting for its acknowledgement.
void SaveWrites(benchmark::State& state, size_t bytes) {
    const TempFolder folder;
    const ServerProcess server(folder.Path());
    std::vector<Player> players;
    for (int i = 0; i < kClients; ++i) {
        const auto client = BackendClientFor(server.BackendPort());
        players.push_back(
            {client, Finish(client->SignInWithDevice(fmt::format("device-{}", i), backend::IfUnknown::Create))});
    }

    std::vector<double> latencies;
    const double cpuBefore = CpuSeconds(server.Id());
    const auto start = Stopwatch::now();
    for (auto _ : state) {
        const auto end = Stopwatch::now() + kDuration;
        std::vector<Task<std::vector<double>>> writers;
        for (const Player& player : players) writers.push_back(WriteUntil(player, end, bytes));
        for (const auto& writer : writers) std::ranges::copy(Finish(writer), std::back_inserter(latencies));
    }
    const double seconds = std::chrono::duration<double>(Stopwatch::now() - start).count();
    state.counters["writes_per_s"] =
        benchmark::Counter(static_cast<double>(latencies.size()), benchmark::Counter::kIsRate);
    state.counters["server_cpu_pct"] = (CpuSeconds(server.Id()) - cpuBefore) / seconds * 100;
    state.counters["p50_ms"] = Percentile(latencies, 0.5) * 1000;
    state.counters["p99_ms"] = Percentile(latencies, 0.99) * 1000;
}

void SaveWritesOfSize(benchmark::State& state) {
    SaveWrites(state, static_cast<size_t>(state.range(0)));
}

}  // namespace

BENCHMARK_CAPTURE(SaveWrites, twentyKilobytes, kSaveBytes)
    ->Name("Backend/SaveWrites")
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SaveWritesOfSize)
    ->Name("Backend/SaveWrites/Bytes")
    ->Arg(2'000)
    ->Arg(100'000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
