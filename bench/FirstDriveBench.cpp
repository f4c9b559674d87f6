#include <chrono>
#include <cstdlib>
#include <thread>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "FreshProcess.h"
#include "engine/Application.h"
#include "engine/core/Log.h"
#include "engine/input/InputFeed.h"
#include "engine/render/ProgramVariants.h"
#include "engine/render/Render.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneLoad.h"
#include "game/common/maps/MapNames.h"
#include "support/GameDriver.h"

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int kFrameRate = 60;      ///< frames a second, as the game's loop has them
constexpr double kBetweenTaps = 1;  ///< s that the player takes for each tap in the garage
constexpr double kDriven = 5;       ///< s of driving after the load
constexpr const char* kPlayerVariable = "SKARVEL_BENCH_PLAYER";

/// The game as a player runs it: frames at the game's rate in real time, each drawn when the game would draw it, and
/// the virtual clock moved on by the real time that passed.
class PlayerPacedGame : public GameDriver {
public:
    using GameDriver::GameDriver;

    double longestFrameMs = 0;  ///< since the last `ResetLongest`: the work of one frame, stepping and drawing

    void ResetLongest() { longestFrameMs = 0; }

protected:
    void BeforeFrame() override {
        GameDriver::BeforeFrame();
        const Clock::time_point now = Clock::now();
        if (workStart) longestFrameMs = std::max(longestFrameMs, Milliseconds(now - *workStart).count());
        nextFrame = std::max(nextFrame + std::chrono::nanoseconds(std::nano::den / kFrameRate), now);
        std::this_thread::sleep_until(nextFrame);
        const Clock::time_point start = Clock::now();
        frameTime = workStart ? std::chrono::duration<double>(start - *workStart).count() : 1. / kFrameRate;
        const int rate = Application::DrawRate();
        drawEachFrame = rate <= 0 || start - lastDraw >= std::chrono::nanoseconds(std::nano::den / rate);
        if (drawEachFrame) lastDraw = start;
        workStart = start;
    }

private:
    Clock::time_point nextFrame = Clock::now();
    Clock::time_point lastDraw{};
    std::optional<Clock::time_point> workStart;
};

/// Steps for `seconds` of real time, however long its frames take.
void RunForReal(PlayerPacedGame& game, double seconds) {
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (Clock::now() < end) game.Step();
}

/// In the fresh process: the start of a player who has played before, the garage, and the first drive.
void StartAndDrive(benchmark::State& state, std::string_view map) {
    Log::Redirect([](Log::Level, std::string_view) {});
    for (auto _ : state) {
        const Clock::time_point launch = Clock::now();
        PlayerPacedGame game(std::getenv(kPlayerVariable));
        game.language = "en";
        game.Start();
        Screen::SetSize(1280, 720);
        game.AwaitQuietGarage();
        state.counters["garage_s"] = std::chrono::duration<double>(Clock::now() - launch).count();

        game.ResetLongest();
        for (std::string_view tap : {std::string_view("Play"), std::string_view("mode.traffic"), map}) {
            RunForReal(game, kBetweenTaps);
            game.Tap(tap);
        }
        RunForReal(game, kBetweenTaps);
        state.counters["garage_longest_ms"] = game.longestFrameMs;
        state.counters["unprepared"] = static_cast<double>(render::VariantsToPrepare());

        game.ResetLongest();
        const Clock::time_point tap = Clock::now();
        game.Tap("Drive");
        game.Await("the drive", [&] { return scene::Name().starts_with(map) && !game.Sees("Loading Overlay"); });
        state.counters["load_s"] = std::chrono::duration<double>(Clock::now() - tap).count();
        state.counters["load_longest_ms"] = game.longestFrameMs;

        game.ResetLongest();
        input::feed::KeyDown(Key::W);
        RunForReal(game, kDriven);
        input::feed::KeyUp(Key::W);
        state.counters["drive_longest_ms"] = game.longestFrameMs;
    }
    Log::Redirect({});
}

/// A returning player's first drive of a run, in a process of its own, as a player plays it in real time: the start,
/// up to the garage (`garage_s`), a tap a second in the garage (Play, traffic, the map), then Drive. `load_s` is the
/// time from the tap on Drive to the drive without its loading overlay, `load_longest_ms` the longest frame meanwhile,
/// and `drive_longest_ms` that of the first five seconds of driving after it; `garage_longest_ms` is the longest
/// frame in the garage, and `unprepared` the variants of programs (see `render::NoteVariants`) still unbuilt at the
/// tap. `cold` starts with the driver's shader cache empty, as on a new install; `warm` with the cache that a run
/// before left.
void FirstDrive(benchmark::State& state, std::string_view map, bool warm) {
    if (const char* folder = std::getenv(kPlayerVariable); folder && InFreshProcess()) return StartAndDrive(state, map);
    TempFolder player;
    TempFolder cache;
    Log::Redirect([](Log::Level, std::string_view) {});
    {
        GameDriver game(player.Path());
        game.language = "en";
        game.StartInGarage();
    }
    Log::Redirect({});
    const std::string name = fmt::format("Shell/FirstDrive/{}/{}", map, warm ? "warm" : "cold");
    const std::vector<std::string> environment = {fmt::format("{}={}", kPlayerVariable, player.Path().string()),
                                                  fmt::format("MESA_SHADER_CACHE_DIR={}", cache.Path().string())};
    if (warm && !RunInFreshProcess(name, environment))
        return state.SkipWithError("the run that fills the cache failed");
    MeasureInFreshProcess(state, name, environment);
}

[[maybe_unused]] const bool registered = [] {
    for (const std::string_view map : MapNames::kScenes) {
        for (const bool warm : {false, true}) {
            const std::string name = fmt::format("Shell/FirstDrive/{}/{}", map, warm ? "warm" : "cold");
            benchmark::RegisterBenchmark(name.c_str(),
                                         [map, warm](benchmark::State& state) { FirstDrive(state, map, warm); })
                ->Iterations(1)
                ->Unit(benchmark::kSecond)
                ->UseRealTime();
        }
    }
    return true;
}();

}  // namespace
