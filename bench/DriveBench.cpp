#include <benchmark/benchmark.h>
#include <time.h>

#include "Allocations.h"
#include "content/characters/Humanoid.h"
#include "engine/Application.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Quality.h"
#include "engine/render/Render.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoad.h"
#include "game/garage/customdecals/CustomDecalManager.h"
#include "game/playerdata/SavedData.h"
#include "game/shell/session/GameManager.h"
#include "support/GameDriver.h"

namespace {

constexpr double kWarmUp = 3;  ///< s of driving before the measured frames
constexpr int kFrames = 300;   ///< measured frames, each drawn
constexpr float kRenderScale = 0.75f;

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// The looks that cost the most to draw: a custom rim with its own tyres, both number plates and the red plate.
void DressTheCar() {
    PlayerData& player = SavedData::PlayerData();
    const int car = SavedData::Record().CurrentCar;
    CarRimData& rims = player.carsRims.GetCar(car);
    rims.UnlockRim(2, RimCategory::Custom);
    rims.selectedRimId = 2;
    rims.selectedRimCategory = RimCategory::Custom;
    player.plates.push_back(1);
    player.carsPlates.GetCar(car) = {.carId = car, .currentPlate = 1, .isEmptyPlate = false};
    player.tuningData[car].tireConfig = 2;
    Preferences::SetInt("NumberPlateState", 1);
}

/// Ten stickers of ten pictures, round the body: the most a car takes.
void StickTheCar() {
    PlayerData& player = SavedData::PlayerData();
    const int car = SavedData::Record().CurrentCar;
    std::vector<DecalClass> stickers;
    for (int i = 0; i < 10; ++i) {
        const float side = i % 2 == 0 ? 0.9f : -0.9f;
        stickers.push_back({.decalIndex = i * 7,
                            .xPosition = side,
                            .yPosition = 0.55f,
                            .zPosition = -1.5f + 0.35f * static_cast<float>(i),
                            .yRotation = side > 0 ? 270.f : 90.f,
                            .xSize = 0.6f,
                            .ySize = 0.4f,
                            .zSize = 2.f});
    }
    player.carDecals.Add(car, stickers.front());
    player.carDecals.Update(car, stickers);
}

/// And ten of the player's own texts, each its own picture, above the stickers.
void WriteOnTheCar() {
    const int car = SavedData::Record().CurrentCar;
    for (int i = 0; i < 10; ++i) {
        Image picture(CustomDecalManager::DefaultWidth, CustomDecalManager::DefaultHeight);
        for (int y = 64; y < 192; ++y) {
            for (int x = 16 + 8 * i; x < 496; ++x) picture.At(x, y) = Pixel::From(Color::FromHsv(0.1f * i, 1.f, 1.f));
        }
        const auto texture = Texture::Create(std::move(picture));
        const int index = CustomDecalManager::Instance()->SaveNewDecal(car, texture.get());
        const float side = i % 2 == 0 ? 1.4f : -1.4f;
        const DecalTransformData place{.position = {side, 0.8f, -1.2f + 0.3f * static_cast<float>(i)},
                                       .eulerRotation = {0.f, side > 0 ? 270.f : 90.f, 0.f},
                                       .projectorSize = {0.8f, 0.4f, 2.f}};
        Preferences::SetString(CustomDecalManager::SlotKey(car, index) + "_TR", place.ToJson());
    }
}

/// A drive in traffic on one map, as a player with the middle settings sees it: 1280 x 720, quality level 1 with
/// shadows, the 3D picture at 0.75 of the window. The car is dressed (see `DressTheCar`) and holds the gas; the
/// traffic, HUD and minimap run around it. `game_ms` is the CPU of a frame before drawing; `fps` counts frames with
/// their drawing. With `smoke` the car turns on the spot on its handbrake instead, so that its tyres smoke and mark all
/// the while. With `people`, four people run along ahead of the car, in sight all the while; with `stickers` the car
/// wears ten stickers and ten texts.
void Drive(benchmark::State& state, std::string_view map, bool smoke = false, bool people = false,
           bool stickers = false) {
    Log::Redirect([](Log::Level, std::string_view) {});
    {
        GameDriver game;
        game.StartInGarage();
        DressTheCar();
        if (stickers) {
            StickTheCar();
            WriteOnTheCar();
        }
        game.Tap("Settings").Tap("settings.graphics").Tap("settings.shadows/On").Tap("Back");
        game.Tap("Play").Tap("mode.traffic").Tap(map);

        const auto loadStart = std::chrono::steady_clock::now();
        game.Tap("Drive");
        game.Await("the drive", [&] { return scene::Name().starts_with(map) && !game.Sees("Loading Overlay"); });
        const std::chrono::duration<double> load = std::chrono::steady_clock::now() - loadStart;

        Screen::SetSize(1280, 720);
        Quality& quality = Quality::Current();
        quality.level = 1;
        quality.shadows = true;
        quality.renderScale = kRenderScale;

        for (int person = 0; people && person < 4; ++person) {
            const auto look = person % 2 == 0 ? characters::Look::Civilian : characters::Look::Police;
            scene::Instantiate(characters::RemoteAvatar(look), *GameManager::Instance()->car,
                               {{-3.f + 2.f * static_cast<float>(person), 0.f, 7.f + static_cast<float>(person)}});
        }
        const std::vector<Key> keys = smoke ? std::vector{Key::W, Key::A, Key::Space} : std::vector{Key::W};
        for (Key key : keys) input::feed::KeyDown(key);
        game.RunFor(kWarmUp);

        double gameSeconds = 0;
        RenderStats drawn;
        for (auto _ : state) {
            for (int frame = 0; frame < kFrames; ++frame) {
                const double before = ThreadSeconds();
                game.Step();
                gameSeconds += ThreadSeconds() - before;
                game.GetApplication().Draw();
                const RenderStats stats = render::LastFrame();
                drawn.draws = std::max(drawn.draws, stats.draws);
                drawn.triangles = std::max(drawn.triangles, stats.triangles);
            }
        }
        for (Key key : keys) input::feed::KeyUp(key);

        const double frames = static_cast<double>(state.iterations()) * kFrames;
        state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
        state.counters["game_ms"] = gameSeconds * 1000 / frames;
        state.counters["draws"] = drawn.draws;
        state.counters["triangles"] = drawn.triangles;
        state.counters["load_s"] = load.count();
        state.counters["rss_mb"] = ResidentMegabytes();
    }
    Log::Redirect({});
}

}  // namespace

BENCHMARK_CAPTURE(Drive, AlFurousiya, "AlFurousiya")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(Drive, Baramel, "Baramel")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(Drive, OthaimAlSali, "OthaimAlSali")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(Drive, City, "City")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(Drive, City_decals, "City", false, false, true)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Drive, Binban, "Binban")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(Drive, AlFurousiya_smoke, "AlFurousiya", true)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Drive, Baramel_smoke, "Baramel", true)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(Drive, OthaimAlSali_smoke, "OthaimAlSali", true)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Drive, City_smoke, "City", true)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(Drive, Binban_smoke, "Binban", true)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(Drive, AlFurousiya_people, "AlFurousiya", false, true)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Drive, Baramel_people, "Baramel", false, true)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Drive, OthaimAlSali_people, "OthaimAlSali", false, true)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Drive, City_people, "City", false, true)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(Drive, Binban_people, "Binban", false, true)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
