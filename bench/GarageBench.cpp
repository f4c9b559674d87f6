#include <chrono>

#include <benchmark/benchmark.h>

#include "engine/Application.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "game/garage/showroom/CarSelectionManager.h"
#include "support/GameDriver.h"

namespace {

constexpr int kFramesACar = 5;  ///< drawn after each car is put on the stand

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// Browses the showroom once through every car, as a newcomer does, at 1280 x 720. `stand_ms` is the time to put a car
/// on the stand, most of it spent making the car the first time it is shown; `worst_frame_ms` the longest frame, that
/// time included, with its drawing.
void Browse(benchmark::State& state) {
    Log::Redirect([](Log::Level, std::string_view) {});
    GameDriver game;
    game.StartInGarage();
    game.Tap("Cars");
    Screen::SetSize(1280, 720);
    CarSelectionManager& showroom = *scene::Find<CarSelectionManager>();
    // The thumbnails of the car row are drawn with the first frames; they are not the stand's.
    for (int frame = 0; frame < kFramesACar; ++frame) {
        game.Step();
        game.GetApplication().Draw();
    }

    double standSeconds = 0;
    double worstFrame = 0;
    int shown = 0;
    for (auto _ : state) {
        for (int car = 0; car < showroom.Count(); ++car) {
            const double before = Now();
            showroom.NextCar();
            const double stand = Now() - before;
            standSeconds += stand;
            for (int frame = 0; frame < kFramesACar; ++frame) {
                const double start = Now();
                game.Step();
                game.GetApplication().Draw();
                worstFrame = std::max(worstFrame, Now() - start + (frame == 0 ? stand : 0.0));
            }
            ++shown;
        }
    }
    state.counters["stand_ms"] = standSeconds * 1000 / shown;
    state.counters["worst_frame_ms"] = worstFrame * 1000;
    Log::Redirect({});
}

BENCHMARK(Browse)->Name("Garage/Browse")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
