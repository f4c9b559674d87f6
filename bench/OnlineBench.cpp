/*
 * Measures how far a remote copy strays from its original over a bad network, and how many bytes
 * the watching player receives meanwhile. FullRoom puts the server, four players and their cars
 * into one scene, so that an original and its copy can both be read directly and their distance
 * taken. RemoteCar drifts the first player's car while the last player watches. OnFoot walks a
 * person beside that same car and subtracts the traffic of the parked room. Both rely on
 * FullRoom's constructor, which returns once all copies of all cars are there.
 */
#include <thread>

#include <benchmark/benchmark.h>

#include "content/cars/Cars.h"
#include "content/characters/Humanoid.h"
#include "engine/core/Clock.h"
#include "engine/math/Rotation.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "game/onfoot/NetworkCharacterSync.h"
#include "game/onfoot/OnFootInput.h"
#include "game/online/AddressablePrefabPool.h"
#include "game/playerdata/DataHandler.h"
#include "net/rooms/View.h"
#include "server/rooms/RoomServer.h"
#include "support/AwaitNetwork.h"
#include "support/HeadlessEngine.h"
#include "support/RoomGuest.h"
#include "support/TestDriver.h"

namespace {

constexpr int kPlayerCount = 4;
constexpr int kDriftCount = 3;
constexpr float kEntrySpeed = 110.f;  ///< km/h
constexpr float kDriftTime = 5.f;     ///< s
constexpr float kLeastSpeed = 80.f;   ///< km/h of a frame that counts
constexpr float kLeastSlide = 10.f;   ///< degrees, likewise
constexpr rooms::Conditions kBadNetwork{.extraRoundTrip = 0.1, .loss = 0.02};

/// A full room inside one scene. Each player's cars are there, and pass through the other players' copies of them.
class FullRoom {
public:
    // Declared first and so destroyed last: the server, the players and the car references go
    // before the engine does.
    HeadlessEngine engine;
    rooms::RoomServer server{{.port = 0}};
    // Growth at the end of a deque leaves earlier players where they are, so references to them
    // stay valid.
    std::deque<RoomGuest> players;
    std::vector<Ref<Object>> cars;

    /// With `stickers` every car wears ten.
    explicit FullRoom(bool stickers = false) {
        engine.frameTime = 1.0 / 60;
        DataHandler& store = scene::NewManager<DataHandler>();
        if (stickers) Stick(store);
        TestDriver::BuildPad();
        const Template car = GhostCar();
        const auto pool = std::make_shared<AddressablePrefabPool>();
        pool->RegisterPrefabs({&car, 1});
        // Players enter one after another: the first finds no room and creates it, the others join
        // it. Their cars stand at x = 0, 10, 20 and 30.
        for (int index = 0; index < kPlayerCount; ++index) {
            RoomGuest& player = players.emplace_back(std::to_string(index), fmt::format("127.0.0.1:{}", server.Port()));
            player.pool = pool;
            player.Simulate(kBadNetwork);
            player.Connect();
            AwaitNetwork(engine, [&] { return player.IsReady(); });
            player.JoinOrCreateRoom("Dunes");
            AwaitNetwork(engine, [&] { return player.InRoom(); });
            cars.emplace_back(player.Instantiate(car.name, {{10.f * index, 0.f, 0.f}}));
        }
        // Each player has a view of each car, their own included, so four players and four cars
        // make 16 views in the shared scene. The benchmarks look up a copy right after this and
        // use it unchecked.
        AwaitNetwork(engine, [&] { return scene::FindAll<rooms::View>().size() == kPlayerCount * kPlayerCount; });
    }

private:
    static void Stick(DataHandler& store) {
        PlayerData& player = store.inGameData->playerData;
        const int car = store.inGameData->CurrentCar;
        // The list must reach the current car's index: for car 2 an empty list grows to three
        // entries, while one that is long enough keeps its colours.
        if (player.carColors.size() <= static_cast<size_t>(car)) player.carColors.resize(car + 1, "1E90FF");
        std::vector<DecalClass> stickers;
        for (int i = 0; i < 10; ++i) {
            // Sticker indices run 0, 7, 14 up to 63; even ones go on one side and odd ones on the
            // other, spread from z = -1.5 to about 1.62.
            stickers.push_back({.decalIndex = i * 7,
                                .xPosition = i % 2 == 0 ? 0.912f : -0.912f,
                                .yPosition = 0.553f,
                                .zPosition = -1.5f + 0.347f * static_cast<float>(i),
                                .yRotation = i % 2 == 0 ? 270.f : 90.f,
                                .zRotation = 12.5f,
                                .xSize = 0.613f,
                                .ySize = 0.427f,
                                .zSize = 2.f});
        }
        player.carDecals.Add(car, stickers.front());
        player.carDecals.Update(car, stickers);
    }

    static Template GhostCar() {
        return {"Car", [build = cars::DrivingForm(0).build](Object& root) {
                    build(root);
                    // Has to follow build, since the root has no body to look up before that.
                    root.Get<RigidBody>()->SetDetectCollisions(false);
                }};
    }
};

/// With `stickers` every car wears ten.
void RemoteCar(benchmark::State& state, bool stickers) {
    FullRoom room(stickers);
    RoomGuest& watcher = room.players.back();
    const Object& car = *room.cars.front();
    // Original and copy share a view id, which is how the watcher's object for this car is found.
    const Object& copy = watcher.FindView(car.Get<rooms::View>()->Id())->GetObject();

    std::vector<float> errors;
    TestDriver driver(room.engine, *car.Get<Durvane::Vehicle>());
    driver.onFrame = [&] {
        // The game's clock is virtual, and the network's threads need real time to keep up with it.
        std::this_thread::sleep_for(std::chrono::milliseconds(8));
        // Leaves out the run-up and the recovery: 95 km/h at -14 degrees counts, 95 km/h at 6
        // degrees does not.
        const bool isDrifting = driver.Speed() > kLeastSpeed && std::abs(driver.SlideAngle()) > kLeastSlide;
        if (isDrifting) errors.push_back(glm::distance(car.Position(), copy.Position()));
    };

    // Drops the bytes received while the room was set up, so that the later call gives those of
    // the drifts alone.
    watcher.TakeTraffic();
    const double start = Clock::Realtime();
    for (auto _ : state) driver.HoldDrift(kDriftTime, kEntrySpeed);

    std::ranges::sort(errors);
    // The 95th percentile of the sorted distances: of 200 samples, the one at index 190. With no
    // drifting frame at all, at() throws.
    state.counters["error_m"] = errors.at(errors.size() * 95 / 100);
    state.counters["drift_frames"] = static_cast<double>(errors.size());
    state.counters["kB_per_s"] =
        static_cast<double>(watcher.TakeTraffic().bytesIn) / 1000 / (Clock::Realtime() - start);
}

// One iteration is one drift, so the errors of three drifts go into a single percentile.
BENCHMARK_CAPTURE(RemoteCar, Bare, false)->Name("Online/RemoteCar")->Iterations(kDriftCount)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(RemoteCar, Stickers, true)
    ->Name("Online/RemoteCar/Stickers")
    ->Iterations(kDriftCount)
    ->Unit(benchmark::kSecond);

/// Runs the room for a while at the game's pace and gives the bytes that the watcher received meanwhile.
uint64_t BytesOver(FullRoom& room, RoomGuest& watcher, double seconds, const std::function<void()>& eachFrame) {
    watcher.TakeTraffic();
    for (double time = 0; time < seconds; time += room.engine.frameTime) {
        std::this_thread::sleep_for(std::chrono::milliseconds(8));
        // Runs before the step, so that input set here already acts in this frame.
        eachFrame();
        room.engine.Step();
    }
    return watcher.TakeTraffic().bytesIn;
}

/// A player out of their parked car sprints in a weaving line, and another watches their avatar.
void OnFoot(benchmark::State& state) {
    constexpr double kWalk = 6;          // s
    constexpr float kWeavePeriod = 4.f;  // s for a full turn of the stick
    FullRoom room;
    RoomGuest& watcher = room.players.back();
    Object& car = *room.cars.front();
    auto& sync = *car.Get<NetworkCharacterSync>();
    Object& person = scene::Instantiate(characters::PlayerCharacter(characters::Look::Civilian),
                                        car.WorldPose() * Pose{{-2.f, 0.1f, 0.f}});
    auto& stick = *person.Get<OnFootInput>();
    const Object& copy = watcher.FindView(car.Get<rooms::View>()->Id())->GetObject();
    const auto& watched = *copy.Get<NetworkCharacterSync>();

    const auto idle = [] {};
    // Two seconds for the room to settle; their bytes are not used.
    BytesOver(room, watcher, 2, idle);
    // The baseline has to be taken before the person is registered, and over the same length as a
    // walk, so that the two can be subtracted.
    const uint64_t seated = BytesOver(room, watcher, kWalk, idle);
    sync.RegisterOwnerCharacter(&person);
    sync.SetOwnerInCar(false);

    std::vector<float> errors;
    uint64_t walking = 0;
    // Carries on across iterations, so the stick does not jump: a walk of 6 s is one and a half
    // turns, and the second starts at 540 degrees. At 1 s the angle is 90 degrees and the stick
    // (1, 0).
    double clock = 0;
    for (auto _ : state) {
        walking += BytesOver(room, watcher, kWalk, [&] {
            clock += room.engine.frameTime;
            const float angle = 360.f * static_cast<float>(clock) / kWeavePeriod;
            stick.MoveInput({std::sin(glm::radians(angle)), std::cos(glm::radians(angle))});
            stick.SprintInput(true);
            // The watcher may have no avatar yet; such frames add no sample.
            if (const Object* avatar = watched.RemoteAvatar())
                errors.push_back(glm::distance(avatar->Position(), person.Position()));
        });
    }
    std::ranges::sort(errors);
    state.counters["error_m"] = errors.at(errors.size() * 95 / 100);
    // Average bytes of a walk beyond the parked room's: 120,000 over two walks and 30,000 seated
    // leave 30,000, or 5 kB/s over 6 s.
    const double extra = static_cast<double>(walking) / state.iterations() - static_cast<double>(seated);
    state.counters["kB_per_s"] = extra / 1000 / kWalk;
}

BENCHMARK(OnFoot)->Name("Online/OnFoot")->Iterations(2)->Unit(benchmark::kSecond);

}  // namespace
