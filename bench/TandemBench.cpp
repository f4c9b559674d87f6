/*
 * Measures the tandem mode in three parts: a drawn chase behind the ghost, the loading and
 * playback of a ghost, and the saving and loading of a long recording. Chase goes through the
 * game's own menus to reach the stage, then steps and draws frames, timing the two differently.
 * Ghost and LongestRun use a plain drive without the menus and keep their own stopwatches, because
 * each reports more than the one time that the benchmark library takes. All three silence the log
 * first and give it back once their game is gone.
 */
#include <benchmark/benchmark.h>

#include "Allocations.h"
#include "ProcessStats.h"
#include "engine/input/InputFeed.h"
#include "engine/math/Random.h"
#include "engine/platform/Files.h"
#include "engine/render/Quality.h"
#include "engine/render/Render.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/modes/tandem/TandemDriftMode.h"
#include "game/modes/tandem/TandemGhost.h"
#include "game/modes/tandem/TandemRecorderUI.h"
#include "game/modes/tandem/TandemReplaySaver.h"
#include "game/shell/session/GameManager.h"
#include "game/vehicle/Vehicle.h"
#include "support/GameDriver.h"
#include "support/PadDrive.h"
#include "support/TandemChaser.h"

namespace {

using TandemMode::TandemDriftMode;
using TandemMode::TandemGhost;
using TandemMode::TandemReplaySaver;

constexpr int kFrames = 300;  ///< measured frames, each drawn

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

/// The first stage's chase as a player with the middle settings sees it (1280 x 720, quality 1 with shadows, the 3D
/// picture at 0.75), the ghost with its arrow and marker ahead, the car chasing it by keys; with `recording`, the run
/// recorder takes the car's run meanwhile. The counters are those of the free-roam drive's measure.
void Chase(benchmark::State& state, bool recording) {
    // The block below ends the game before the log is restored, so that messages from its shutdown
    // are swallowed too.
    Log::Redirect([](Log::Level, std::string_view) {});
    {
        GameDriver game;
        game.StartInGarage();
        game.Tap("Settings").Tap("settings.graphics").Tap("settings.shadows/On").Tap("Back");
        // A fixed seed before the stage is chosen, so that draws from the shared generator start
        // from the same point in each run.
        Random::Shared().Seed(2);
        game.Tap("Play").Tap("mode.challenges").Tap("mode.tandem");
        game.AwaitScene("Baramel_Tandem");
        game.Await("the list", [&] { return game.CanTap("tandem_1/Stage Button"); });
        // Kept for comparison: the list scene already has an instance, so a non-null one alone
        // would not show that the stage has replaced it.
        const Ref<TandemDriftMode> first = TandemDriftMode::Instance();
        game.Tap("tandem_1/Stage Button");
        game.Await("the stage",
                   [&] { return TandemDriftMode::Instance() && TandemDriftMode::Instance() != first.Get(); });
        game.Await("GO!", [] {
            const auto* mode = TandemDriftMode::Instance();
            return mode && mode->GetState() == TandemDriftMode::State::WaitingForThrottle;
        });
        // Size and quality are set only now, after the menus and the scene changes, so that these
        // values are the ones in force for the measured frames.
        Screen::SetSize(1280, 720);
        Quality& quality = Quality::Current();
        quality.level = 1;
        quality.shadows = true;
        quality.renderScale = 0.75f;
        if (recording) game.Tap("RecUI/M/B");
        TandemChaser chaser;
        // A run-in that no counter includes.
        for (int step = 0; step < 40; ++step) chaser.Step(game);

        double gameSeconds = 0;
        RenderStats drawn;
        for (auto _ : state) {
            for (int frame = 0; frame < kFrames; ++frame) {
                // The chaser decides on every third frame, 100 times an iteration. It runs before
                // the clock is read, so its cost is left out of game_ms, though not out of fps.
                if (frame % 3 == 0) chaser.Step(game);
                const double before = ThreadSeconds();
                game.Step();
                // Processor time of this thread in the step alone: neither the drawing after it
                // nor work on other threads is included.
                gameSeconds += ThreadSeconds() - before;
                game.GetApplication().Draw();
                const RenderStats stats = render::LastFrame();
                // Each maximum is kept separately, so the two may come from different frames.
                drawn.draws = std::max(drawn.draws, stats.draws);
                drawn.triangles = std::max(drawn.triangles, stats.triangles);
            }
        }
        // Keys held by the chaser must not stay down for the benchmarks that follow.
        TandemChaser::ReleaseKeys();
        const double frames = static_cast<double>(state.iterations()) * kFrames;
        // The library divides by the measured time, which is real time here: 300 frames in 2 s
        // give 150.
        state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
        state.counters["game_ms"] = gameSeconds * 1000 / frames;
        state.counters["draws"] = drawn.draws;
        state.counters["triangles"] = drawn.triangles;
        state.counters["rss_mb"] = ResidentMegabytes();
    }
    Log::Redirect({});
}

/// A ghost built from another car's look, and its first run loaded, as a stage's set-up does; then the physics steps
/// of its playback, whose allocations are counted.
void Ghost(benchmark::State& state) {
    Log::Redirect([](Log::Level, std::string_view) {});
    {
        PadDrive drive;
        drive.BeginDrive();
        drive.session->Cars = {drive.session->Cars.front()};
        const Template look = drive.session->Cars.front();
        auto& ghost = scene::NewObject("Ghost").Add<TandemGhost>();
        double loading = 0;
        int loads = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            // The same ghost is loaded again in each iteration, so the average covers its first
            // load and the repeated ones.
            ghost.LoadAndPlay("tandem_stage_1", &look);
            loading += Seconds(start);
            ++loads;
        }
        // Playback runs for a second before counting, which keeps allocations at its start out of
        // the figures.
        drive.RunFor(1);
        int64_t allocations = 0;
        for (int step = 0; step < 250; ++step) {
            const int64_t before = AllocationCount();
            drive.Step();
            allocations += AllocationCount() - before;
        }
        // The same number of steps without the ghost gives the drive's own share: 1000 allocations
        // playing and 250 stopped are 4 and 1 a step, so playback costs 3.
        ghost.Stop();
        int64_t without = 0;
        for (int step = 0; step < 250; ++step) {
            const int64_t before = AllocationCount();
            drive.Step();
            without += AllocationCount() - before;
        }
        state.counters["load_and_play_ms"] = loading * 1000 / loads;
        state.counters["frame_allocations_playing"] = static_cast<double>(allocations) / 250;
        state.counters["frame_allocations_stopped"] = static_cast<double>(without) / 250;
    }
    Log::Redirect({});
}

/// A recording of the longest length, 180 s at 30 frames a second, of a car on the move: the file's size and the
/// times to save and to load it.
void LongestRun(benchmark::State& state) {
    Log::Redirect([](Log::Level, std::string_view) {});
    {
        PadDrive drive;
        drive.BeginDrive();
        input::feed::KeyDown(Key::W);
        drive.RunFor(2);
        input::feed::KeyUp(Key::W);
        std::vector<TandemReplaySaver::ReplayFrame> frames;
        // The drive is not stepped in this loop, so all 5400 frames record the car at the same
        // moment, moving after two seconds of throttle. Only their times differ, from 1/30 s up to
        // 180 s.
        for (int frame = 0; frame < 5400; ++frame) {
            frames.push_back(TandemReplaySaver::RecordFrame(drive.Vehicle(), static_cast<float>(frame + 1) / 30.f));
        }
        double saving = 0;
        double loading = 0;
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            // Saving comes first because the load below reads this same recording back; each
            // iteration uses the same name.
            TandemReplaySaver::Save(frames, 5400, 0, 30, "longest");
            saving += Seconds(start);
            start = std::chrono::steady_clock::now();
            // Keeps the compiler from dropping a result that nothing else uses.
            benchmark::DoNotOptimize(TandemReplaySaver::Load("longest"));
            loading += Seconds(start);
        }
        const double runs = static_cast<double>(state.iterations());
        // Read after the loop, so this is the size of the last save.
        state.counters["file_kb"] =
            static_cast<double>(files::Read(TandemReplaySaver::ReplayFolder() / "longest.json").size()) / 1024;
        state.counters["save_ms"] = saving * 1000 / runs;
        state.counters["load_ms"] = loading * 1000 / runs;
    }
    Log::Redirect({});
}

}  // namespace

// A single iteration is enough, as it already covers kFrames frames; the two variants differ only
// in the run recorder.
BENCHMARK_CAPTURE(Chase, Baramel, false)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(Chase, Baramel_recording, true)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(Ghost)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LongestRun)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
