#include <benchmark/benchmark.h>

#include "Allocations.h"
#include "ProcessStats.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Quality.h"
#include "engine/render/Render.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoad.h"
#include "engine/scene/Time.h"
#include "engine/ui/Ui.h"
#include "game/modes/tires/fx/TireScorePopupUI.h"
#include "game/modes/tires/match/GameNetworkManager.h"
#include "game/modes/tires/wear/TireService.h"
#include "support/GameDriver.h"
#include "support/HeadlessEngine.h"

namespace {

constexpr int kFrames = 300;  ///< measured frames, each drawn
constexpr int kLowHitPoints = 3;

/// A match on one map as a player with the middle settings sees it (1280 x 720, quality 1 with shadows, the 3D picture
/// at 0.75), the car on its handbrake in donuts, its rear tyres a few hit points from bursting at the start and again
/// every 60 frames, so that explosions, sparks, popups and the banner come all through the measured frames. As in the
/// free-roam drive's measure, `game_ms` is the CPU of a frame before drawing and `fps` counts frames with their
/// drawing.
void Challenge(benchmark::State& state, std::string_view map) {
    Log::Redirect([](Log::Level, std::string_view) {});
    {
        GameDriver game;
        game.StartInGarage();
        game.Tap("Settings").Tap("settings.graphics").Tap("settings.shadows/On").Tap("Back");
        game.Drive("mode.tires", map);
        game.Await("the match", [] {
            const auto* match = GameNetworkManager::Instance();
            return match && match->IsRunning();
        });
        Screen::SetSize(1280, 720);
        Quality& quality = Quality::Current();
        quality.level = 1;
        quality.shadows = true;
        quality.renderScale = 0.75f;

        auto& tires = *GameNetworkManager::Instance()->car->Get<TireService>();
        for (Key key : {Key::W, Key::D, Key::Space}) input::feed::KeyDown(key);
        game.RunFor(1);

        double gameSeconds = 0;
        RenderStats drawn;
        for (auto _ : state) {
            for (int frame = 0; frame < kFrames; ++frame) {
                if (frame % 60 == 0) {
                    tires.ReplaceRearTiresInstant();
                    tires.rearLeftHP = tires.rearRightHP = kLowHitPoints;
                }
                const double before = ThreadSeconds();
                game.Step();
                gameSeconds += ThreadSeconds() - before;
                game.GetApplication().Draw();
                const RenderStats stats = render::LastFrame();
                drawn.draws = std::max(drawn.draws, stats.draws);
                drawn.triangles = std::max(drawn.triangles, stats.triangles);
            }
        }
        for (Key key : {Key::W, Key::D, Key::Space}) input::feed::KeyUp(key);

        const double frames = static_cast<double>(state.iterations()) * kFrames;
        state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
        state.counters["game_ms"] = gameSeconds * 1000 / frames;
        state.counters["draws"] = drawn.draws;
        state.counters["triangles"] = drawn.triangles;
    }
    Log::Redirect({});
}

/// A frame of four popups rising and fading over the HUD, once the pool holds enough of them.
void Popups(benchmark::State& state) {
    Log::Redirect([](Log::Level, std::string_view) {});
    {
        HeadlessEngine engine;
        Object& canvas = ui::HudCanvas("UICanvas").GetObject();
        Object& holder = scene::NewObject("Popups");
        holder.SetActive(false);
        auto& popups = holder.Add<TireScorePopupUI>();
        popups.popupRoot = RectTransform::Of(ui::Group(canvas, "Layer"));
        popups.popupPrefab = {"Popup", [](Object& root) { ui::Label(ui::Stack(root)); }};
        holder.SetActive(true);
        RectTransform& start = ui::Stack(canvas).Size(8.f).GetRect();
        const auto showFour = [&] {
            for (const char* text : {"+1 Tire", "+550 pts", "Combo x3", "+704"}) popups.Show(text, &start);
        };
        showFour();
        engine.RunFor(popups.lifetime + 0.1);
        showFour();
        engine.Step();
        // Showing sets the popups' texts, which is not the frame's work: only the frames are counted. The frames of
        // the rise allocate nothing; the one that puts the popups back into the pool pays for switching them off.
        int64_t allocations = 0;
        for (auto _ : state) {
            if (popups.ActiveCount() == 0) {
                state.PauseTiming();
                showFour();
                state.ResumeTiming();
            }
            const int64_t before = AllocationCount();
            engine.Step();
            allocations += AllocationCount() - before;
        }
        state.counters["allocations"] = {static_cast<double>(allocations), benchmark::Counter::kAvgIterations};
    }
    Log::Redirect({});
}

}  // namespace

BENCHMARK_CAPTURE(Challenge, AlFurousiya, "AlFurousiya")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(Challenge, Baramel, "Baramel")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(Challenge, OthaimAlSali, "OthaimAlSali")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(Challenge, City, "City")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(Challenge, Binban, "Binban")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(Popups)->Iterations(2'000)->Unit(benchmark::kMicrosecond);
