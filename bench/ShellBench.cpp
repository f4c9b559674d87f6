#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "Allocations.h"
#include "FreshProcess.h"
#include "ProcessStats.h"
#include "app/Game.h"
#include "engine/core/MainThread.h"
#include "engine/render/Render.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoad.h"
#include "game/accounts/signin/SplashManager.h"
#include "game/common/SceneNames.h"
#include "game/common/maps/MapNames.h"
#include "support/GameDriver.h"

namespace {

constexpr int kTrips = 20;

void DriveAndReturn(GameDriver& game, std::string_view map) {
    game.Drive("mode.solo", map);
    game.RunFor(1);
    game.EndDrive();
}

/// From the garage to a map and back. The counters are what the trips add, once every map has been seen.
void RoundTrips(benchmark::State& state) {
    Log::Redirect([](Log::Level, std::string_view) {});
    {
        GameDriver game;
        game.StartInGarage();
        for (const std::string_view map : MapNames::kScenes) DriveAndReturn(game, map);

        const int objects = scene::ObjectCount();
        const double heap = HeapMegabytes();
        for (size_t trip = 0; auto _ : state)
            DriveAndReturn(game, MapNames::kScenes[trip++ % MapNames::kScenes.size()]);
        state.counters["addedObjects"] = scene::ObjectCount() - objects;
        state.counters["addedMegabytes"] = HeapMegabytes() - heap;
    }
    Log::Redirect({});
}

/// The data folder of the player whose start the fresh process measures.
constexpr const char* kPlayerVariable = "SKARVEL_BENCH_PLAYER";

constexpr double kFirstSeconds = 5;  ///< of the start, whose processor time is counted apart
constexpr double kLimit = 60;        ///< s to the end of the start, after which it has failed

/// Owns the benchmark's listeners to the game's events, which the game does not remove.
struct Listening : Referable {};

/// Where a start ends: in the garage for a player who has played before, at the choice of language for a new one.
bool StartIsOver(bool newPlayer) {
    if (!newPlayer) return scene::Name() == SceneNames::kGarage;
    const SplashManager* splash = scene::Find<SplashManager>();
    return splash && splash->LanguagePanel && splash->LanguagePanel->IsActive();
}

/// The game as a player starts it, in real time and drawing each frame that it would show, up to the end of its start.
void StartAndMeasure(benchmark::State& state, const std::filesystem::path& folder, bool newPlayer) {
    Log::Redirect([](Log::Level, std::string_view) {});
    std::atomic<double> startSeconds = 0;
    double firstCpu = 0;
    double startCpu = 0;
    double splashStart = 0;
    double splashCpu = 0;
    int drawn = 0;
    for (auto _ : state) {
        const double cpuStart = ProcessSeconds();
        const auto start = std::chrono::steady_clock::now();
        const auto since = [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start); };
        Game game({.dataFolder = folder, .headless = true});
        Screen::SetSize(1280, 720);
        const auto over = [&] {
            if (startSeconds != 0 || !StartIsOver(newPlayer)) return;
            startCpu = ProcessSeconds() - cpuStart;
            splashCpu = ProcessSeconds() - splashStart;
            startSeconds = since().count();
        };
        const Listening listening;
        render::OnOverlay().Add(listening, [&](DrawList&) {
            if (startSeconds == 0) ++drawn;
            over();
        });
        scene::OnLoaded.Add(listening, [&](const std::string& key) {
            if (key == SceneNames::kSplash) splashStart = ProcessSeconds();
            over();
        });

        // Counts the first seconds' processor time, and ends the game once its start is over.
        std::jthread watch([&](std::stop_token stop) {
            std::mutex mutex;
            std::condition_variable_any wake;
            std::unique_lock lock(mutex);
            wake.wait_for(lock, stop, std::chrono::duration<double>(kFirstSeconds) - since(), [] { return false; });
            firstCpu = ProcessSeconds() - cpuStart;
            while (!stop.stop_requested() && startSeconds == 0 && since().count() < kLimit)
                wake.wait_for(lock, stop, std::chrono::milliseconds(10), [] { return false; });
            MainThread::Post([] { Application::Quit(); });
        });
        game.GetApplication().Run();
    }
    Log::Redirect({});
    if (startSeconds == 0) return state.SkipWithError("the start never ended");
    state.counters["start_s"] = startSeconds.load();
    state.counters["first_cpu_s"] = firstCpu;
    state.counters["start_cpu_s"] = startCpu;
    state.counters["splash_cpu_s"] = splashCpu;
    state.counters["drawn"] = drawn;
}

/// A start of the game in a process of its own, at 1280 x 720, headless: that of a player who has played before, with
/// the session and the save of an earlier start, up to the garage; or with `newPlayer` a first start, up to the
/// choice of language. `start_s` is the time that takes; `first_cpu_s` the processor time of its first five seconds,
/// all threads together; `start_cpu_s` that of the whole start, and `splash_cpu_s` that of the splash screen's part;
/// `drawn` the frames drawn meanwhile.
void Start(benchmark::State& state, bool newPlayer) {
    if (const char* folder = std::getenv(kPlayerVariable)) return StartAndMeasure(state, folder, newPlayer);
    TempFolder folder;
    if (newPlayer) {
        std::ofstream(folder.Path() / "settings.json") << R"({"timeServers": []})";
    } else {
        Log::Redirect([](Log::Level, std::string_view) {});
        {
            GameDriver game(folder.Path());
            game.language = "en";
            game.StartInGarage();
        }
        Log::Redirect({});
    }
    MeasureInFreshProcess(state, newPlayer ? "Shell/FirstStart" : "Shell/Start",
                          {fmt::format("{}={}", kPlayerVariable, folder.Path().string())});
}

}  // namespace

BENCHMARK_CAPTURE(Start, Returning, false)->Name("Shell/Start")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(Start, New, true)->Name("Shell/FirstStart")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(RoundTrips)->Name("Shell/RoundTrips")->Iterations(kTrips)->Unit(benchmark::kMillisecond);
