/*
 * Runs a tire match on this device: it spawns the chosen car, connects it to the camera, controls
 * and HUD, counts down, keeps the match clock and announces the end. Creation spawns the car,
 * enabling adds to its play count, and the start schedules the countdown. From then on one
 * repeating tick drives both the countdown and the clock, and tells listeners through events. The
 * end can come from the clock or from a call to EndMatchNow, and both take the same path, which
 * announces it once.
 */
#include "game/modes/tires/match/GameNetworkManager.h"

#include <execinfo.h>

#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/carsystems/respawn/CarTeleport.h"
#include "game/carsystems/respawn/RoadRespawn.h"
#include "game/driverview/cameras/OrbitFreeCamera.h"
#include "game/driverview/controls/MobileInput.h"
#include "game/driverview/drone/DroneCameraSystem.h"
#include "game/driverview/hud/ETiresUI.h"
#include "game/driverview/minimap/MiniMapController.h"
#include "game/modes/tires/match/PlayerRuntime.h"
#include "game/modes/tires/scoring/Scoreboard.h"
#include "game/modes/tires/scoring/TireExplosionChallenge.h"
#include "game/modes/tires/wear/TireService.h"
#include "game/modes/tires/widgets/SafeAreaGuideHUD.h"
#include "game/onfoot/CharacterControllerManager.h"
#include "game/playerdata/DataHandler.h"
#include "game/vehicle/Vehicle.h"

namespace {

Ref<GameNetworkManager> instance;

constexpr double kTickPeriod = 0.1;    ///< s of game time
constexpr float kMinimapDelay = 0.5f;  ///< s
constexpr float kLastMoment = 0.01f;   ///< s left at which the match is over
constexpr int kMostStackFrames = 64;

void LogCallStack() {
    std::array<void*, kMostStackFrames> frames{};
    const int count = backtrace(frames.data(), kMostStackFrames);
    // The names come in one allocated block, so a single free releases them all. The result is
    // null when that allocation fails.
    char** names = backtrace_symbols(frames.data(), count);
    if (!names) return;
    for (int index = 0; index < count; ++index) Log::Info("{}", names[index]);
    std::free(names);
}

}  // namespace

GameNetworkManager* GameNetworkManager::Instance() {
    return instance;
}

void GameNetworkManager::SpawnCar() {
    if (!car) return;
    auto* respawn = car->GetInParent<RoadRespawn>();
    if (!respawn) return Log::Warning("[GameNetworkManager] Cannot respawn car because RoadRespawn is missing.");
    respawn->RespawnToNearestPoint();
}

void GameNetworkManager::SpawnCar(const Object* customSpawn) {
    if (customSpawn) ResetAndTeleportCar(customSpawn->WorldPose());
}

void GameNetworkManager::ResetAndTeleportCar(const Pose& pose) {
    if (car) TeleportCar(*car, pose);
}

// The flag is set before the announcement, so listeners already see the match as ended. The
// repeating timer is not stopped here; its later ticks return early on this flag.
void GameNetworkManager::EndMatchNow() {
    _ended = true;
    EndMatch();
}

void GameNetworkManager::OnCreate() {
    if (instance && instance.Get() != this) return GetObject().Destroy();
    instance = this;
    MakeCurrent(*this);
    Scoreboard::SetLocalPlayer(1, "You");
    SpawnPlayerCar();
}

void GameNetworkManager::OnEnable() {
    // SpawnCar has two overloads, and the lambda picks the one without arguments.
    if (eTiresUI) eTiresUI->OnCarSpawn.Add(*this, [this] { SpawnCar(); });
    CountPlay();
}

void GameNetworkManager::OnStart() {
    ScheduleStart();
}

void GameNetworkManager::OnDisable() {
    if (eTiresUI) eTiresUI->OnCarSpawn.Remove(*this);
    LogCallStack();
}

void GameNetworkManager::SpawnPlayerCar() {
    Log::Info("Spawn player (OFFLINE)");
    if (car) {
        Log::Warning("SpawnPlayerCar called but car already exists. Ignoring.");
        // A car that is already there is still connected, but gets no second spawn, minimap setup
        // or character setup.
        return HookCarToSystems(*car);
    }
    if (carPrefabs.empty()) {
        return Log::Error("[GameNetworkManager] carPrefabs is empty. Assign car prefabs in inspector.");
    }
    const auto store = DataHandler::TryGetExisting();
    if (!store) return Log::Error("[GameNetworkManager] DataHandler data is not ready. Cannot spawn challenge car.");

    const int last = static_cast<int>(carPrefabs.size()) - 1;
    // A saved index outside the list is moved to its nearest end: with five prefabs, 7 becomes 4
    // and -1 becomes 0.
    const int index = std::clamp(store->inGameData->CurrentCar, 0, last);
    const Template& recipe = carPrefabs[index];
    if (!recipe) return Log::Error("[GameNetworkManager] carPrefabs[{}] is null.", index);
    const bool police = std::ranges::count(policeVehicleIndices, index) > 0;
    // A police car without a police point of its own starts at the ordinary one.
    const Object* point = police && policeSpawnPoint ? policeSpawnPoint.Get() : spawnPoint.Get();
    if (!point) return Log::Error("[GameNetworkManager] spawnPoint is not assigned.");

    Log::Guard("GameNetworkManager", [&] { car = scene::Instantiate(recipe, point->WorldPose()); });
    // Without a car there is nothing to connect, so the systems keep what they had.
    if (!car) return;
    Start(SetPlayer(car));
    HookCarToSystems(*car);
    if (auto* onFoot = CharacterControllerManager::Instance()) onFoot->InitializeCharacter(index, *car);
}

// Hands the car to those systems that are assigned, and skips the rest. The vehicle pointer is
// null for a car without that component, and is passed on as such.
void GameNetworkManager::HookCarToSystems(Object& spawned) {
    auto* vehicle = spawned.Get<Durvane::Vehicle>();
    if (auto* orbit = freeCamera ? freeCamera->Get<OrbitFreeCamera>() : nullptr) orbit->SetTarget(&spawned);
    if (mobileInput) mobileInput->Vehicle = vehicle;
    if (eTiresUI) eTiresUI->Vehicle = vehicle;
    if (safeAreaGuideHUD) {
        safeAreaGuideHUD->tireService = spawned.GetInChildren<TireService>();
        safeAreaGuideHUD->carRoot = spawned;
    }
    if (challenge) challenge->carRoot = spawned;
    DroneCameraSystem::VehicleTransform = spawned;
}

Routine GameNetworkManager::SetPlayer(Ref<Object> player) {
    co_await Seconds(kMinimapDelay);
    // These are checked after the wait, because the HUD or the car may have gone in the meantime.
    if (!eTiresUI || !eTiresUI->uiRoot || !player) co_return;
    eTiresUI->uiRoot->SetActive(true);
    if (auto* minimap = eTiresUI->uiRoot->GetInChildren<MiniMapController>(Search::IncludeInactive)) {
        minimap->SetPlayer(player);
    }
}

// Starts the countdown afresh. A negative delay counts as none, and stopping the old timer first
// prevents two from ticking together. The direct tick shows the first number at once instead of
// 0.1 s later; with no delay, the match already starts inside this call.
void GameNetworkManager::ScheduleStart() {
    _ended = false;
    _tMatchStart = -1.f;
    _tStart = static_cast<float>(Time::Now()) + std::max(startDelay, 0.f);
    countdown.Stop();
    PreCountdownTick();
    countdown = CallEvery(kTickPeriod, kTickPeriod, [this] { PreCountdownTick(); });
}

void GameNetworkManager::PreCountdownTick() {
    // A match ended before GO!, from the pause menu or a dry tank, never starts behind its results.
    if (_ended) return;
    const auto now = static_cast<float>(Time::Now());
    if (!HasStarted()) {
        if (now >= _tStart) {
            _tMatchStart = now;
            OnPreCountdownTick.Raise(0);
            OnMatchStarted.Raise();
        } else {
            // Rounded up, so 2.3 s left shows as 3. The same number is raised on each tick until
            // it changes, and 0 is raised once, just before the start event.
            OnPreCountdownTick.Raise(math::CeilToInt(_tStart - now));
        }
    }
    // Checked again because the match may have started a few lines above; the full length is then
    // raised in that same tick.
    if (!HasStarted()) return;
    const auto length = static_cast<float>(matchSeconds);
    // A 60 s match started at 12 s has 42 s left at 30 s. The clamp keeps a late tick from giving
    // a negative time.
    const float remaining = std::clamp(_tMatchStart + length - now, 0.f, length);
    OnMatchTime.Raise(remaining);
    if (remaining <= kLastMoment) EndMatchNow();
}

void GameNetworkManager::EndMatch() {
    // The exchange lets the first call through and turns later ones away, so the clock and the
    // pause menu cannot both announce the end.
    if (std::exchange(endAnnounced, true)) return;
    // Inputs stop before the event is raised, including those of inactive players, so listeners
    // run with driving already over.
    for (PlayerRuntime* runtime : scene::FindAll<PlayerRuntime>(Search::IncludeInactive)) runtime->StopInput();
    OnMatchEnded.Raise();
}

void GameNetworkManager::SetControlsVisible(bool visible) {
    if (mobileInput) mobileInput->SetUiVisible(visible);
    if (eTiresUI) eTiresUI->SetUiVisible(visible);
}

// Called on enabling, so a play counts even if the match is left before it starts. Without saved
// data or a chosen car nothing is counted.
void GameNetworkManager::CountPlay() const {
    const auto store = DataHandler::TryGetExisting();
    if (!store || store->inGameData->CurrentCar < 0) return;
    int& plays = store->inGameData->playerData.carPlayCount[store->inGameData->CurrentCar];
    // Stays at the largest int, since going past it would be undefined behaviour.
    if (plays < std::numeric_limits<int>::max()) ++plays;
}
