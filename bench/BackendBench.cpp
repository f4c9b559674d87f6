#include <benchmark/benchmark.h>

#include "support/ServerProcess.h"
#include "support/TestBackend.h"

namespace {

using Stopwatch = std::chrono::steady_clock;

constexpr int kClients = 64;
constexpr size_t kSaveBytes = 20'000;
constexpr std::chrono::seconds kDuration{3};

struct Player {
    std::shared_ptr<backend::Client> client;
    backend::SessionPtr session;
};

/// Text with as many quotation marks to escape as a real save has.
std::string SaveText(int serial) {
    std::string text;
    while (text.size() < kSaveBytes) text += fmt::format(R"("member{}":{},)", text.size(), serial);
    return text;
}

Task<int> WriteUntil(Player player, Stopwatch::time_point end) {
    const std::array saves{SaveText(1), SaveText(2)};
    std::string version = backend::kCreateOnly;
    int writes = 0;
    for (; Stopwatch::now() < end; ++writes) {
        version = co_await player.client->WriteObject(player.session, {"saves", "main", saves[writes % 2], version});
    }
    co_return writes;
}

/// Real clients write their saves conditionally to the real server program, each waiting for its acknowledgement.
void SaveWrites(benchmark::State& state) {
    const TempFolder folder;
    const ServerProcess server(folder.Path());
    std::vector<Player> players;
    for (int i = 0; i < kClients; ++i) {
        const auto client = BackendClientFor(server.BackendPort());
        players.push_back(
            {client, Finish(client->SignInWithDevice(fmt::format("device-{}", i), backend::IfUnknown::Create))});
    }

    int writes = 0;
    for (auto _ : state) {
        const auto end = Stopwatch::now() + kDuration;
        std::vector<Task<int>> writers;
        for (const Player& player : players) writers.push_back(WriteUntil(player, end));
        for (const Task<int>& writer : writers) writes += Finish(writer);
    }
    state.counters["writes_per_s"] = benchmark::Counter(writes, benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(SaveWrites)->Name("Backend/SaveWrites")->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
