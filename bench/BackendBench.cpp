/*
 * Runs the server program on a temporary folder and measures, as its clients see it, how fast it
 * takes writes and lists a leaderboard. Both kinds of benchmark sign in 64 players and start one
 * coroutine for each, which sends its next write only after the last was acknowledged, until a
 * common deadline. The save benchmarks share `SaveWrites` and differ in the size of the text
 * alone. The leaderboard benchmark fills the database file first, which has to be finished before
 * the server starts, and times its listings before any client writes.
 */
#include <benchmark/benchmark.h>

#include "ProcessStats.h"
#include "server/backend/store/AccountStore.h"
#include "server/backend/store/Database.h"
#include "server/backend/store/LeaderboardStore.h"
#include "support/ServerProcess.h"
#include "support/TestBackend.h"

namespace {

using Stopwatch = std::chrono::steady_clock;

constexpr int kClients = 64;
constexpr size_t kSaveBytes = 20'000;  ///< of the old shape
constexpr std::chrono::seconds kDuration{3};

// Coroutines take it by value, so each holds its own reference to the client for as long as it
// runs.
struct Player {
    std::shared_ptr<backend::Client> client;
    backend::SessionPtr session;
};

/// Text with as many quotation marks to escape as a real save has.
std::string SaveText(int serial, size_t bytes) {
    // Each member is named after the offset at which it starts, so no name repeats: `"member0":1,`
    // has 12 characters, and `member12` follows. Whole members are added, so the text may end a
    // little beyond `bytes`.
    std::string text;
    while (text.size() < bytes) text += fmt::format(R"("member{}":{},)", text.size(), serial);
    return text;
}

/// Each with a client and an account of its own.
std::vector<Player> SignedInPlayers(uint16_t port) {
    std::vector<Player> players;
    for (int i = 0; i < kClients; ++i) {
        const auto client = BackendClientFor(port);
        players.push_back(
            {client, Finish(client->SignInWithDevice(fmt::format("device-{}", i), backend::IfUnknown::Create))});
    }
    return players;
}

/// Each write's time until its acknowledgement, in seconds.
Task<std::vector<double>> WriteUntil(Player player, Stopwatch::time_point end, size_t bytes) {
    // Successive writes alternate between two texts of equal length, so none sends the content
    // that the one before it stored.
    const std::array saves{SaveText(1, bytes), SaveText(2, bytes)};
    std::string version = backend::kCreateOnly;
    std::vector<double> latencies;
    while (Stopwatch::now() < end) {
        const auto sent = Stopwatch::now();
        const std::string& save = saves[latencies.size() % 2];
        // The version returned by one write is the condition of the next, so a player's writes can
        // only follow one another.
        version = co_await player.client->WriteObject(player.session, {"saves", "main", save, version});
        latencies.push_back(std::chrono::duration<double>(Stopwatch::now() - sent).count());
    }
    co_return latencies;
}

/// Real clients write their saves conditionally to the real server program, each waiting for its acknowledgement.
void SaveWrites(benchmark::State& state, size_t bytes) {
    const TempFolder folder;
    // Declared after the folder and so destroyed before it: the server is gone when its folder
    // goes.
    const ServerProcess server(folder.Path());
    const std::vector<Player> players = SignedInPlayers(server.BackendPort());

    std::vector<double> latencies;
    // Taken after the sign-ins, so that their work is not charged to the writes.
    const double cpuBefore = CpuSeconds(server.Id());
    const auto start = Stopwatch::now();
    for (auto _ : state) {
        const auto end = Stopwatch::now() + kDuration;
        std::vector<Task<std::vector<double>>> writers;
        // All tasks are created before the first is waited for; finishing each one in this loop
        // would let only one client write at a time.
        for (const Player& player : players) writers.push_back(WriteUntil(player, end, bytes));
        for (const auto& writer : writers) std::ranges::copy(Finish(writer), std::back_inserter(latencies));
    }
    // Measured rather than taken from `kDuration`, because a write sent just before the deadline
    // is still waited for.
    const double seconds = std::chrono::duration<double>(Stopwatch::now() - start).count();
    state.counters["writes_per_s"] =
        benchmark::Counter(static_cast<double>(latencies.size()), benchmark::Counter::kIsRate);
    // Relative to one core: 6 CPU seconds within 3 seconds give 200.
    state.counters["server_cpu_pct"] = (CpuSeconds(server.Id()) - cpuBefore) / seconds * 100;
    state.counters["p50_ms"] = Percentile(latencies, 0.5) * 1000;
    state.counters["p99_ms"] = Percentile(latencies, 0.99) * 1000;
}

void SaveWritesOfSize(benchmark::State& state) {
    SaveWrites(state, static_cast<size_t>(state.range(0)));
}

constexpr int kBoardRecords = 100'000;
constexpr int kTopListings = 400;
constexpr char kBoard[] = "weekly_traffichighscore";

/// Fills the board of the current week straight into the server's database, before the server opens it.
void FillBoard(const std::filesystem::path& folder) {
    backend::Database database(folder / "backend.sqlite");
    backend::AccountStore accounts(database);
    backend::LeaderboardStore boards(database);
    const DateTime now = DateTime::UtcNow();
    const auto period = backend::BoardPeriod::Around(backend::BoardReset::Weekly, now);
    // One transaction spans all the rows, as SQLite would otherwise commit statement by statement.
    // The database closes when this function returns.
    backend::Transaction filling(database);
    for (int i = 0; i < kBoardRecords; ++i) {
        const backend::UserRow user = accounts.Create(fmt::format("driver{}", i), now.ticks);
        // 7,919 shares no factor with 1,000,000, so the scores are all different and in mixed
        // order: record 200 gets 1,583,800 % 1,000,000 = 583,800.
        boards.Write(kBoard, period,
                     {.ownerId = user.id,
                      .score = (i * 7'919) % 1'000'000,
                      .metadata = "{}",
                      .createTicks = now.ticks,
                      .updateTicks = now.ticks,
                      .reachedTicks = now.ticks});
    }
    filling.Commit();
}

Task<int> WriteBetterUntil(Player player, Stopwatch::time_point end) {
    int writes = 0;
    for (; Stopwatch::now() < end; ++writes) {
        // The filled scores stay below 1,000,000, so each of these beats them all, and also the
        // player's own last one.
        co_await player.client->WriteLeaderboardRecord(player.session, kBoard, 2'000'000 + writes);
    }
    co_return writes;
}

/// The real server program with one board of a hundred thousand records this week: how long the top fifty take, and
/// how many better scores 64 clients write each second.
void Leaderboard(benchmark::State& state) {
    const TempFolder folder;
    FillBoard(folder.Path());
    const ServerProcess server(folder.Path());
    const std::vector<Player> players = SignedInPlayers(server.BackendPort());

    std::vector<double> listings;
    int writes = 0;
    double writeSeconds = 0;
    for (auto _ : state) {
        for (int i = 0; i < kTopListings; ++i) {
            const auto start = Stopwatch::now();
            const auto page = Finish(players[0].client->ListLeaderboardRecords(players[0].session, kBoard, 50));
            listings.push_back(std::chrono::duration<double, std::milli>(Stopwatch::now() - start).count());
            if (page.records.size() != 50) state.SkipWithError("The top fifty are missing.");
        }
        const auto start = Stopwatch::now();
        std::vector<Task<int>> writers;
        for (const Player& player : players) writers.push_back(WriteBetterUntil(player, start + kDuration));
        for (const Task<int>& writer : writers) writes += Finish(writer);
        // Only the writing is timed here. A `kIsRate` counter would divide by the whole iteration,
        // listings included.
        writeSeconds += std::chrono::duration<double>(Stopwatch::now() - start).count();
    }
    std::ranges::sort(listings);
    // The 99th percentile, not the mean: of 400 sorted listings, the one at index 396.
    state.counters["top50_ms"] = listings[listings.size() * 99 / 100];
    state.counters["writes_per_s"] = writes / writeSeconds;
}

}  // namespace

// One iteration is the whole measurement, since the body sets its own length. Real time counts,
// because the work is done in another process.
BENCHMARK(Leaderboard)->Name("Backend/Leaderboard")->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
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
