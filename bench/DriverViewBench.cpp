/*
 * Measures the time and the memory allocations of one driving-view frame, once seated in the car
 * and once on foot. Both bodies silence the log, bring a `PadDrive` to a steady state, read the
 * allocation count, and then step one frame for each benchmark iteration. The count's growth is
 * reported as an average per iteration, so warm-up must finish before the first reading.
 */
#include <benchmark/benchmark.h>

#include "Allocations.h"
#include "content/characters/Humanoid.h"
#include "engine/core/Log.h"
#include "engine/input/InputFeed.h"
#include "engine/math/Rotation.h"
#include "engine/scene/Scene.h"
#include "game/driverview/replay/ReplayRecorder.h"
#include "support/PadDrive.h"

namespace {

/// A frame of a car at rest, with the cameras, the HUD and the minimap. The two runs differ only by the recording.
void DriverView(benchmark::State& state, bool recording) {
    Log::Redirect([](Log::Level, std::string_view) {});
    {
        PadDrive drive;
        drive.BeginDrive();
        // Set before the two warm-up seconds, so that they already run in the mode being measured.
        drive.Car().Get<ReplayRecorder>()->SetEnabled(recording);
        drive.RunFor(2);
        const int64_t before = AllocationCount();
        for (auto _ : state) drive.Step();
        state.counters["allocations"] = {static_cast<double>(AllocationCount() - before),
                                         benchmark::Counter::kAvgIterations};
    }
    Log::Redirect({});
}

/// A frame of the player sprinting round in circles beside the car, and of another player's avatar doing the same.
void OnFoot(benchmark::State& state) {
    Log::Redirect([](Log::Level, std::string_view) {});
    {
        PadDrive drive;
        drive.BeginDrive();
        drive.RunFor(0.5);
        drive.Tap("Exit Car");
        Object& avatar = scene::Instantiate(characters::RemoteAvatar(characters::Look::Police), {{5.f, 0.f, 5.f}});
        for (const Key key : {Key::W, Key::D, Key::LeftShift}) input::feed::KeyDown(key);
        double clock = 0;
        const auto frame = [&] {
            clock += drive.frameTime;
            // The clock serves as an angle in radians, so a lap takes about 6.28 of its units.
            const auto angle = static_cast<float>(clock);
            // A circle of radius 3 about (5, 5): at angle 0 the avatar stands at (5, 0, 8), moving
            // along +x, with a yaw of 90 degrees that turns with its travel.
            avatar.SetPose({{5.f + 3.f * std::sin(angle), 0.f, 5.f + 3.f * std::cos(angle)},
                            math::Euler(0, glm::degrees(angle) + 90.f, 0)});
            drive.Step();
        };
        for (int warm = 0; warm < 100; ++warm) frame();
        const int64_t before = AllocationCount();
        for (auto _ : state) frame();
        state.counters["allocations"] = {static_cast<double>(AllocationCount() - before),
                                         benchmark::Counter::kAvgIterations};
        // The keys stay down through warm-up and measurement alike, and are let go before the
        // drive is destroyed.
        input::feed::ReleaseAll();
    }
    Log::Redirect({});
}

}  // namespace

BENCHMARK(OnFoot)->Name("DriverView/OnFoot")->Iterations(2'000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DriverView, Recording, true)->Iterations(10'000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DriverView, NotRecording, false)->Iterations(10'000)->Unit(benchmark::kMicrosecond);
