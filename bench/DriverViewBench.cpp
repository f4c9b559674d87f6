#include <benchmark/benchmark.h>

#include "Allocations.h"
#include "engine/core/Log.h"
#include "game/driverview/replay/ReplayRecorder.h"
#include "support/PadDrive.h"

namespace {

/// A frame of a car at rest, with the cameras, the HUD and the minimap. The two runs differ only by the recording.
void DriverView(benchmark::State& state, bool recording) {
    Log::Redirect([](Log::Level, std::string_view) {});
    {
        PadDrive drive;
        drive.BeginDrive();
        drive.Car().Get<ReplayRecorder>()->SetEnabled(recording);
        drive.RunFor(2);
        const int64_t before = AllocationCount();
        for (auto _ : state) drive.Step();
        state.counters["allocations"] = {static_cast<double>(AllocationCount() - before),
                                         benchmark::Counter::kAvgIterations};
    }
    Log::Redirect({});
}

}  // namespace

BENCHMARK_CAPTURE(DriverView, Recording, true)->Iterations(10'000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DriverView, NotRecording, false)->Iterations(10'000)->Unit(benchmark::kMicrosecond);
