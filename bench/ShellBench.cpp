#include <benchmark/benchmark.h>

#include "Allocations.h"
#include "engine/scene/Scene.h"
#include "game/shell/hub/MapNames.h"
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

}  // namespace

BENCHMARK(RoundTrips)->Name("Shell/RoundTrips")->Iterations(kTrips)->Unit(benchmark::kMillisecond);
