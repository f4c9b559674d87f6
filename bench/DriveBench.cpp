#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include "Allocations.h"
#include "FreshProcess.h"
#include "ProcessStats.h"
#include "content/cars/Cars.h"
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
#include "game/common/maps/MapNames.h"
#include "game/garage/customdecals/CustomDecalManager.h"
#include "game/online/NetworkSync.h"
#include "game/online/roleplay/CarSirenHandler.h"
#include "game/playerdata/SavedData.h"
#include "game/shell/session/GameManager.h"
#include "net/rooms/Client.h"
#include "support/AwaitNetwork.h"
#include "support/GameDriver.h"
#include "support/OnlineGame.h"
#include "support/RawRoomPeer.h"

namespace {

constexpr double kWarmUp = 3;  ///< s of driving before the measured frames
constexpr int kFrames = 300;   ///< measured frames, each drawn
constexpr float kRenderScale = 0.75f;
/// Under `valgrind --tool=callgrind --instr-atstart=no`, the first measured frames alone are counted, and written out
/// as soon as they are done, so that a frame's instructions need not wait for all the slow frames after them.
constexpr int kCountedFrames = 20;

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

/// The middle settings, from the load of a drive on, which the game draws frame by frame as it does for a player.
void DrawAsThePlayerSees(GameDriver& game) {
    Screen::SetSize(1280, 720);
    Quality& quality = Quality::Current();
    quality.level = 1;
    quality.shadows = true;
    quality.renderScale = kRenderScale;
    game.drawEachFrame = true;
}

/// Steps, each frame undrawn, until `inDrive` holds, and then draws each frame as the game does for a player, from the
/// one that built the drive's scene on: what the benchmark left, the garage or a room, was never drawn, which a
/// player's was. `await` steps until its condition holds. Returns the main thread's time in drawing that first frame,
/// which builds what the drive draws with.
double DrawFromTheDriveOn(GameDriver& game, const std::function<void(const std::function<bool()>&)>& await,
                          const std::function<bool()>& inDrive) {
    game.drawEachFrame = false;
    await(inDrive);
    DrawAsThePlayerSees(game);
    const double start = ThreadSeconds();
    game.GetApplication().Draw();
    return ThreadSeconds() - start;
}

/// Runs `kWarmUp` seconds of play, each frame drawn, and then measures `kFrames` drawn frames. `eachFrame` runs
/// before every measured frame. `firstSeconds` is the main thread's time in drawing the drive's first frame.
void Measure(benchmark::State& state, GameDriver& game, double loadSeconds, double firstSeconds,
             const std::function<void(int frame)>& eachFrame = {}) {
    game.drawEachFrame = false;
    state.counters["main_first_ms"] = firstSeconds * 1000;
    for (double warm = 0; warm < kWarmUp; warm += game.frameTime) {
        game.Step();
        game.GetApplication().Draw();
    }

    double gameSeconds = 0;
    double mainSeconds = 0;
    double asideSeconds = 0;           // the main thread's work that is not the game's, such as the peers'
    std::vector<double> frameSeconds;  // the main thread's, game step and drawing
    frameSeconds.reserve(kFrames);
    RenderStats drawn;
    RenderStats summed;
    const double processStart = ProcessSeconds();
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            if (frame == 0) CALLGRIND_START_INSTRUMENTATION;
            if (frame == kCountedFrames) {
                CALLGRIND_DUMP_STATS_AT("the first measured frames");
                CALLGRIND_STOP_INSTRUMENTATION;
            }
            const double before = ThreadSeconds();
            if (eachFrame) eachFrame(frame);
            const double stepping = ThreadSeconds();
            game.Step();
            const double drawing = ThreadSeconds();
            game.GetApplication().Draw();
            asideSeconds += stepping - before;
            gameSeconds += drawing - stepping;
            const double frameMain = ThreadSeconds() - stepping;
            mainSeconds += frameMain;
            frameSeconds.push_back(frameMain);
            const RenderStats stats = render::LastFrame();
            drawn.draws = std::max(drawn.draws, stats.draws);
            drawn.triangles = std::max(drawn.triangles, stats.triangles);
            for (int stage = 0; stage < kDrawStages; ++stage) {
                summed.stages[stage].seconds += stats.stages[stage].seconds;
                summed.stages[stage].triangles += stats.stages[stage].triangles;
            }
        }
    }

    const double frames = static_cast<double>(state.iterations()) * kFrames;
    for (int stage = 0; stage < kDrawStages; ++stage) {
        const std::string name(kDrawStageNames[stage]);
        state.counters[name + "_ms"] = summed.stages[stage].seconds * 1000 / frames;
        if (summed.stages[stage].triangles > 0)
            state.counters[name + "_tris"] = summed.stages[stage].triangles / frames;
    }
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["game_ms"] = gameSeconds * 1000 / frames;
    state.counters["main_ms"] = mainSeconds * 1000 / frames;
    // A single long frame is a stutter that the mean hides.
    state.counters["main_worst_ms"] = std::ranges::max(frameSeconds) * 1000;
    state.counters["main_p99_ms"] = Percentile(frameSeconds, 0.99) * 1000;
    state.counters["raster_ms"] = (ProcessSeconds() - processStart - mainSeconds - asideSeconds) * 1000 / frames;
    state.counters["draws"] = drawn.draws;
    state.counters["triangles"] = drawn.triangles;
    state.counters["load_s"] = loadSeconds;
    state.counters["rss_mb"] = ResidentMegabytes();
}

/// A drive in traffic on one map, as a player with the middle settings sees it: 1280 x 720, quality level 1 with
/// shadows, the 3D picture at 0.75 of the window. The car is dressed (see `DressTheCar`) and holds the gas; the
/// traffic, HUD and minimap run around it. `game_ms` is the CPU of a frame before drawing, `main_ms` with the drawing
/// on the main thread, `raster_ms` that of the other threads (the software rasteriser's); `fps` counts frames with
/// their drawing. `<stage>_ms` and `<stage>_tris` split the main thread's drawing and its triangles by stage (see
/// `DrawStage`). The game draws every frame from the load on, as for a player: `main_first_ms` is the main thread's
/// time drawing the first frame of the drive's scene, beneath the loading overlay, which builds what the drive draws
/// with; `main_worst_ms` and `main_p99_ms` are its longest measured frame and their 99th percentile, which show a
/// stutter that the mean hides. With `smoke` the car turns on the spot on its handbrake instead, so that its tyres
/// smoke and mark all the while. With `people`, four people run along ahead of the car, in sight all the while; with
/// `stickers` the car wears ten stickers and ten texts. `rss_mb` is the process's resident memory after the drive, in a
/// process that ran this drive alone.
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
        const double firstSeconds = DrawFromTheDriveOn(
            game, [&](const auto& condition) { game.Await("the map", condition); },
            [&] { return scene::Name().starts_with(map); });
        game.Await("the drive", [&] { return !game.Sees("Loading Overlay"); });
        const std::chrono::duration<double> load = std::chrono::steady_clock::now() - loadStart;

        for (int person = 0; people && person < 4; ++person) {
            const auto look = person % 2 == 0 ? characters::Look::Civilian : characters::Look::Police;
            scene::Instantiate(characters::RemoteAvatar(look), *GameManager::Instance()->car,
                               {{-3.f + 2.f * static_cast<float>(person), 0.f, 7.f + static_cast<float>(person)}});
        }
        const std::vector<Key> keys = smoke ? std::vector{Key::W, Key::A, Key::Space} : std::vector{Key::W};
        for (Key key : keys) input::feed::KeyDown(key);
        Measure(state, game, load.count(), firstSeconds);
        for (Key key : keys) input::feed::KeyUp(key);
    }
    Log::Redirect({});
}

/// A roleplay room of four on the City, from a police player's car: his colleague's police car and two drifters' cars
/// stand ahead of his, and both light bars flash. The others are peers of the benchmark's own, who only keep their
/// connections alive.
void RoleplayDrive(benchmark::State& state) {
    Log::Redirect([](Log::Level, std::string_view) {});
    {
        GameDriver game;
        game.StartInGarage();
        DressTheCar();
        game.Tap("Settings").Tap("settings.graphics").Tap("settings.shadows/On").Tap("Back");
        game.Tap("Play").Tap("online.title").Tap("Online Modes/online.roleplay").Tap("online.go");
        game.AwaitSight("Roleplay Lobby/New Room").Tap("New Room").Type("Room Name", "Dunes");
        game.Type("New Code", "7351").Tap("Pick Police").Tap("Create").AwaitSight("Waiting Room");

        std::deque<RawRoomPeer> others;
        const std::pair<const char*, int32_t> members[] = {{"Dana", 1}, {"Badr", 2}, {"Omar", 2}};
        for (const auto& [name, role] : members) {
            RawRoomPeer& peer = others.emplace_back(OnlineGame::ServerPort());
            peer.Join("Dunes", name, "7351");
            peer.Send(rooms::request::SetPlayer{name, {{"Role", role}}});
            peer.Settle();
        }
        AwaitNetwork(game, [&] { return game.Sees("4/4"); });
        const std::string room = scene::Name();
        const auto loadStart = std::chrono::steady_clock::now();
        game.Tap("online.start");
        const double firstSeconds = DrawFromTheDriveOn(
            game, [&](const auto& condition) { AwaitNetwork(game, condition); }, [&] { return scene::Name() != room; });
        AwaitNetwork(game, [&] {
            return GameManager::Instance() && GameManager::Instance()->car && !game.Sees("Loading Overlay");
        });
        const std::chrono::duration<double> load = std::chrono::steady_clock::now() - loadStart;

        const Object& own = *GameManager::Instance()->car;
        const std::pair<int, Vec3> places[] = {{19, {-3.5f, 0.f, 9.f}}, {5, {3.5f, 0.f, 12.f}}, {22, {0.f, 0.f, 18.f}}};
        for (rooms::Actor actor = 2; const auto& [car, place] : places) {
            RawRoomPeer& peer = others[actor - 2];
            const rooms::ViewId view = actor++ * rooms::kViewsPerActor + 1;
            peer.Send(
                rooms::request::Spawn{view, cars::DrivingForm(car).name, own.TransformPoint(place), own.Rotation()});
            peer.Settle();
        }
        AwaitNetwork(game, [] { return scene::FindAll<NetworkSync>().size() == 4; });

        // Dana's siren, as her game streams it, and the player's own.
        const rooms::ViewId danasCar = 2 * rooms::kViewsPerActor + 1;
        const auto parts = rooms::Client::Get().FindView(danasCar)->GetObject().GetAllInChildren<rooms::Observed>();
        for (std::uint8_t index = 0; index < parts.size(); ++index) {
            if (dynamic_cast<CarSirenHandler*>(parts[index]))
                others.front().Send(rooms::request::Stream{danasCar, {{index, {true}}}});
        }
        others.front().Settle();
        game.RunFor(1.5);
        game.Tap("Siren");

        constexpr int kKeepAlive = 100;  // frames between the peers' signs of life
        Measure(state, game, load.count(), firstSeconds, [&](int frame) {
            if (frame % kKeepAlive != 0) return;
            for (RawRoomPeer& peer : others) peer.Settle();
        });
    }
    Log::Redirect({});
}

// Each drive runs in a process of its own, so that its resident memory is its alone: none of the drives before it.
[[maybe_unused]] const bool registered = [] {
    const auto add = [](const std::string& name, std::function<void(benchmark::State&)> run) {
        RegisterFresh("Drive/" + name, std::move(run))->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
    };
    add("Roleplay_FreeRoam", RoleplayDrive);
    for (const std::string_view map : MapNames::kScenes) {
        add(std::string(map), [map](benchmark::State& state) { Drive(state, map); });
        if (map == "City") {
            add("City_decals", [map](benchmark::State& state) { Drive(state, map, false, false, true); });
        }
    }
    for (const std::string_view map : MapNames::kScenes)
        add(fmt::format("{}_smoke", map), [map](benchmark::State& state) { Drive(state, map, true); });
    for (const std::string_view map : MapNames::kScenes)
        add(fmt::format("{}_people", map), [map](benchmark::State& state) { Drive(state, map, false, true); });
    return true;
}();

}  // namespace
