#include <chrono>
#include <cstring>
#include <filesystem>

#include <benchmark/benchmark.h>

#include "ProcessStats.h"
#include "engine/Application.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Image.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "game/garage/customdecals/CustomDecalManager.h"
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

/// A finger drags a sticker to and fro over the side of a car that already wears nine, at 1280 x 720. `game_ms` is the
/// CPU of a frame before drawing, `frame_ms` with the drawing, in which the car's stickers are fitted again.
void DecalDrag(benchmark::State& state) {
    Log::Redirect([](Log::Level, std::string_view) {});
    GameDriver game;
    game.StartInGarage({.coins = 100'000, .gold = 1'000, .car = 6});
    Screen::SetSize(1280, 720);
    game.Tap("garage.customize").Tap("Visual").Tap("Decals").Tap("Stickers");
    game.RunFor(2.5);
    game.Tap("Image (3)");
    for (int i = 0; i < 9; ++i) game.Tap("Apply Decal");
    game.Tap("Image (5)");

    const Vec2 middle = Screen::Size() / 2.f;
    input::feed::FingerDown(1, middle);
    game.Step();
    double gameSeconds = 0;
    double frameSeconds = 0;
    int frames = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < 240; ++frame) {
            const float sway = static_cast<float>((frame % 60) - 30) * 6.f;
            input::feed::FingerMove(1, middle + Vec2(sway, sway * 0.2f));
            const double before = ThreadSeconds();
            game.Step();
            gameSeconds += ThreadSeconds() - before;
            game.GetApplication().Draw();
            frameSeconds += ThreadSeconds() - before;
            ++frames;
        }
    }
    input::feed::FingerUp(1);
    state.counters["game_ms"] = gameSeconds * 1000 / frames;
    state.counters["frame_ms"] = frameSeconds * 1000 / frames;
    Log::Redirect({});
}

/// The stored size of one text: its picture, sizes and placement in the preferences.
size_t StoredBytes(int car, int index) {
    const std::string key = CustomDecalManager::SlotKey(car, index);
    size_t bytes = Preferences::GetString(key).size() + Preferences::GetString(key + "_TR").size();
    for (const char* suffix : {"", "_W", "_H", "_TR"}) bytes += key.size() + std::strlen(suffix);
    return bytes + 2 * sizeof(int);
}

/// The player's own texts in the preferences, at 1280 x 720: `latin_bytes` and `arabic_bytes` are what one stored text
/// takes (a short Latin one; a long Arabic one with a background), `file_kb` the preferences file with thirty,
/// `save_ms` one save of that file, `start_s` a start of the game with them up to a quiet garage, and
/// `pictures_mb` the display pictures kept after fifty saves and deletes in one visit.
void TextDecalStore(benchmark::State& state) {
    Log::Redirect([](Log::Level, std::string_view) {});
    GameDriver game;
    game.StartInGarage({.car = 6});
    Screen::SetSize(1280, 720);
    for (auto _ : state) {
        game.Tap("garage.customize").Tap("Visual").Tap("Decals").Tap("Own Text");
        game.Type("Decal Text", "DRIFT");
        game.Tap("Apply Text");
        state.counters["latin_bytes"] = static_cast<double>(StoredBytes(6, 0));
        game.Type("Decal Text", "ملك التفحيط في شوارع المدينة كل ليلة");
        game.Tap("textdecals.background").Tap("Red Background").Tap("Apply Text");
        state.counters["arabic_bytes"] = static_cast<double>(StoredBytes(6, 1));
        for (int i = 2; i < 30; ++i) game.Tap("Apply Text");
        game.Step();
        state.counters["file_kb"] =
            static_cast<double>(std::filesystem::file_size(game.DataFolder() / "preferences.json")) / 1024.0;

        constexpr int kSaves = 10;
        const double saving = Now();
        for (int i = 0; i < kSaves; ++i) {
            Preferences::SetInt("bench", i);
            Preferences::Save();
        }
        state.counters["save_ms"] = (Now() - saving) * 1000 / kSaves;

        // Fifty more saved and deleted, each shown on the car in between.
        CustomDecalManager& store = *CustomDecalManager::Instance();
        for (int i = 0; i < 50; ++i) {
            game.Tap("Apply Text");
            game.RunFor(0.2);
            game.Tap("Delete Text");
        }
        const double pixels = static_cast<double>(store.CachedPictureCount()) * CustomDecalManager::DefaultWidth *
                              CustomDecalManager::DefaultHeight;
        state.counters["pictures_mb"] = pixels * sizeof(Pixel) / (1024.0 * 1024.0);

        const double starting = Now();
        game.Restart();
        game.AwaitQuietGarage();
        state.counters["start_s"] = Now() - starting;
    }
    Log::Redirect({});
}

BENCHMARK(TextDecalStore)->Name("Garage/TextDecals")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK(DecalDrag)->Name("Garage/DecalDrag")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK(Browse)->Name("Garage/Browse")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
