#include <benchmark/benchmark.h>

#include "Allocations.h"
#include "FreshProcess.h"
#include "ProcessStats.h"
#include "engine/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "support/GameDriver.h"
#include "support/StreetDriver.h"

namespace {

constexpr double kDrive = 420;      ///< s of driving between the two visits
constexpr double kDrawnDrive = 10;  ///< s at its end that are drawn
constexpr double kVisit = 6;        ///< s of garage drawn on each visit
constexpr double kSettling = 1;     ///< s at the start of a visit that the worst frame leaves out

constexpr double kSlowFrame = 50;  ///< ms

struct Visit {
    double cpuMs = 0;    ///< of all threads, in a frame after the first second
    double mainMs = 0;   ///< of the main thread, stepping and drawing, in a frame after the first second
    double worstMs = 0;  ///< the slowest frame after the first second
    int slowFrames = 0;  ///< after the first second
    double fps = 0;
    double settledFps = 0;  ///< after the first second
};

/// Steps and draws the garage as a player sees it, frame by frame.
Visit DrawGarage(GameDriver& game) {
    Visit visit;
    const int frames = static_cast<int>(kVisit / game.frameTime);
    const auto start = std::chrono::steady_clock::now();
    double cpuStart = 0;
    double mainStart = 0;
    auto settled = start;
    for (int frame = 0; frame < frames; ++frame) {
        if (frame * game.frameTime < kSettling) {
            cpuStart = ProcessSeconds();
            mainStart = ThreadSeconds();
            settled = std::chrono::steady_clock::now();
        }
        const auto before = std::chrono::steady_clock::now();
        game.Step();
        game.GetApplication().Draw();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - before;
        if (frame * game.frameTime < kSettling) continue;
        visit.worstMs = std::max(visit.worstMs, took.count());
        visit.slowFrames += took.count() > kSlowFrame;
    }
    const std::chrono::duration<double> all = std::chrono::steady_clock::now() - start;
    visit.fps = frames / all.count();
    const double measured = frames - kSettling / game.frameTime;
    visit.settledFps = measured / std::chrono::duration<double>(std::chrono::steady_clock::now() - settled).count();
    visit.cpuMs = (ProcessSeconds() - cpuStart) * 1000 / measured;
    visit.mainMs = (ThreadSeconds() - mainStart) * 1000 / measured;
    return visit;
}

/// The garage at 1280 x 720, at first and after a seven-minute street drive: what the drive leaves held, and how
/// smoothly the garage draws once it is back. `rss_*` are megabytes resident and `heap_*` megabytes allocated;
/// `fps` counts every frame of a visit and `settled_fps` those after its first second; `cpu_ms` (of all threads, a
/// frame), `main_ms` (of the main thread, a frame), `worst_ms` and `slow_frames` (over 50 ms) leave it out too.
void GarageFrame(benchmark::State& state) {
    Log::Redirect([](Log::Level, std::string_view) {});
    {
        GameDriver game;
        Screen::SetSize(1280, 720);
        game.StartInGarage();
        for (auto _ : state) {
            const Visit first = DrawGarage(game);
            const double firstResident = ResidentMegabytes();
            const double firstHeap = HeapMegabytes();

            game.Drive("mode.solo", "OthaimAlSali");
            game.AwaitSight("Gas");
            StreetDriver driver(game, "OthaimAlSali");
            driver.DriveFor(kDrive - kDrawnDrive);
            for (int frame = 0; frame < kDrawnDrive / game.frameTime; ++frame) {
                game.Step();
                game.GetApplication().Draw();
            }
            const double driveResident = ResidentMegabytes();
            game.EndDrive();

            const Visit back = DrawGarage(game);
            state.counters["rss_first_mb"] = firstResident;
            state.counters["rss_drive_mb"] = driveResident;
            state.counters["rss_back_mb"] = ResidentMegabytes();
            state.counters["heap_first_mb"] = firstHeap;
            state.counters["heap_back_mb"] = HeapMegabytes();
            state.counters["fps_first"] = first.fps;
            state.counters["fps_back"] = back.fps;
            state.counters["settled_fps_first"] = first.settledFps;
            state.counters["settled_fps_back"] = back.settledFps;
            state.counters["worst_ms_first"] = first.worstMs;
            state.counters["worst_ms_back"] = back.worstMs;
            state.counters["cpu_ms_first"] = first.cpuMs;
            state.counters["cpu_ms_back"] = back.cpuMs;
            state.counters["main_ms_first"] = first.mainMs;
            state.counters["main_ms_back"] = back.mainMs;
            state.counters["slow_frames_first"] = first.slowFrames;
            state.counters["slow_frames_back"] = back.slowFrames;
        }
    }
    Log::Redirect({});
}

/// A window on two rasteriser threads shows the City at about 25 frames a second.
constexpr double kWindowFrameTime = 0.04;  ///< s
constexpr double kBackInTheGarage = 30;    ///< s after the garage is back

/// A newcomer's first garage, a seven-minute free roam on the City and the garage again, as the game shows them in a
/// window whose software driver has two rasteriser threads (`LP_NUM_THREADS=2`, the benchmark's own process): every
/// frame drawn at 1280 x 720, 25 of them a second. What the drive leaves held: `rss_*` are megabytes resident at the
/// end of the first visit, at the end of the drive and 30 s after the return, `heap_*` megabytes allocated and
/// `heap_free_*` megabytes that the allocator keeps free. `back_load_s` is the time from the tap that ends the drive to
/// the garage, `drive_main_ms` the main thread's time in a frame of the drive's last ten seconds, `back_main_ms` in a
/// frame of the last ten in the garage.
void BackFromTheCity(benchmark::State& state) {
    Log::Redirect([](Log::Level, std::string_view) {});
    {
        GameDriver game;
        Screen::SetSize(1280, 720);
        game.StartInGarage();
        game.frameTime = kWindowFrameTime;
        for (auto _ : state) {
            DrawGarage(game);
            state.counters["rss_first_mb"] = ResidentMegabytes();
            state.counters["heap_first_mb"] = HeapMegabytes();
            state.counters["heap_free_first_mb"] = FreeHeapMegabytes();

            game.drawEachFrame = true;
            game.Drive("mode.solo", "City");
            game.AwaitSight("Gas");
            StreetDriver driver(game, "City");
            driver.DriveFor(kDrive - kDrawnDrive);
            const double driveMain = ThreadSeconds();
            driver.DriveFor(kDrawnDrive);
            state.counters["drive_main_ms"] = (ThreadSeconds() - driveMain) * 1000 * game.frameTime / kDrawnDrive;
            state.counters["rss_drive_mb"] = ResidentMegabytes();

            const auto ending = std::chrono::steady_clock::now();
            game.EndDrive();
            state.counters["back_load_s"] =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - ending).count();
            game.RunFor(kBackInTheGarage - kDrawnDrive);
            const double backMain = ThreadSeconds();
            game.RunFor(kDrawnDrive);
            state.counters["back_main_ms"] = (ThreadSeconds() - backMain) * 1000 * game.frameTime / kDrawnDrive;
            state.counters["rss_back_mb"] = ResidentMegabytes();
            state.counters["heap_back_mb"] = HeapMegabytes();
            state.counters["heap_free_back_mb"] = FreeHeapMegabytes();
        }
    }
    Log::Redirect({});
}

}  // namespace

BENCHMARK(GarageFrame)->Name("Garage/Frame")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

namespace {

// In a process of its own, so that what it holds is its alone, with the window's threads.
[[maybe_unused]] const bool registered = [] {
    constexpr const char* kName = "Garage/BackFromTheCity";
    benchmark::RegisterBenchmark(kName,
                                 [](benchmark::State& state) {
                                     if (InFreshProcess()) return BackFromTheCity(state);
                                     MeasureInFreshProcess(state, kName, {"LP_NUM_THREADS=2"});
                                 })
        ->Iterations(1)
        ->Unit(benchmark::kSecond)
        ->UseRealTime();
    return true;
}();

}  // namespace
