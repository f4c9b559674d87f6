/*
 * Carries a drive from the start of its scene to its results. The start and the scene-loaded event
 * both enter through `BeginDrive`, which either creates the local car at once or takes the room
 * path, where a spawn order goes from the master's `SpawnPlayerCar` to the addressed player's
 * `RPC_SpawnCar` and waits there for the player's record. Both paths meet in `BindCar`, which
 * hands the finished car to cameras, input and gauges. `car`, `pendingSpawn` and
 * `spawnRequestsSent` stop repeated calls from ordering or making a second car, and `sessionEnded`
 * lets the first end of the drive win.
 */
#include "game/shell/session/GameManager.h"

#include "engine/math/Rotation.h"
#include "engine/scene/SceneLoad.h"
#include "engine/scene/Time.h"
#include "engine/ui/widgets/Button.h"
#include "game/carsystems/respawn/CarTeleport.h"
#include "game/carsystems/respawn/RoadRespawn.h"
#include "game/carsystems/upgrades/EngineUpgradeManager.h"
#include "game/common/SessionResult.h"
#include "game/driverview/cameras/OrbitFreeCamera.h"
#include "game/driverview/controls/MobileInput.h"
#include "game/driverview/drone/DroneCameraSystem.h"
#include "game/driverview/hud/GaugeUI.h"
#include "game/driverview/minimap/MiniMapController.h"
#include "game/driverview/replay/MultiModeCameraController.h"
#include "game/driverview/replay/ReplayManager.h"
#include "game/economy/missions/MissionsHandler.h"
#include "game/economy/results/PostGameScreen.h"
#include "game/modes/points/SkarvelPointManager.h"
#include "game/onfoot/CharacterControllerManager.h"
#include "game/online/AddressablePrefabPool.h"
#include "game/online/FixedViews.h"
#include "game/online/LobbyManager.h"
#include "game/online/MultiplayerManager.h"
#include "game/online/MultiplayerModes.h"
#include "game/online/PlayerRole.h"
#include "game/online/roleplay/RoleSelector.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/SavedData.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/GameTelemetryTracker.h"
#include "game/shell/helpers/TikTokPanel.h"
#include "game/shell/session/UIManager.h"
#include "game/traffic/TrafficSystem.h"
#include "game/vehicle/Vehicle.h"
#include "net/rooms/View.h"

namespace {

constexpr const char* kSpawnCall = "RPC_SpawnCar";
constexpr float kLateBindDelay = 0.5f;  ///< s
// How long a spawn order waits for the player's record before the spawn is tried regardless.
constexpr float kRecordTimeout = 5.f;   ///< s
constexpr float kLowestSpawn = -50.f;   ///< m, below the roads
constexpr float kHighestSpawn = 500.f;  ///< m, above the roads

bool IsPoliceCar(int index) {
    return index == 18 || index == 19;
}

bool IsRoleplaySelected() {
    const auto store = DataHandler::Instance();
    return store && store->currentMultiplayerMode == MultiplayerModes::Roleplay;
}

/// Of two police players, the one with the higher actor number keeps the room slot that he was sent, or their cars
/// would stand one inside the other.
bool KeepsRoomSlotAsPolice() {
    rooms::Client& client = rooms::Client::Get();
    const rooms::Room* room = client.CurrentRoom();
    if (!room) return false;
    const int self = client.LocalPlayer().actor;
    // With police actors 2 and 5 in the room, actor 5 finds 2 below itself and gets true, while
    // actor 2 finds nobody lower and gets false. A player without a role property does not count
    // as police.
    return std::ranges::any_of(room->players, [self](const rooms::Player* player) {
        const int* role = player->Property<int>(MultiplayerManager::PROP_ROLE);
        return player->actor < self && role && RoleFromNumber(*role) == PlayerRole::Police;
    });
}

const char* OfflineModeName() {
    // The order decides when several flags are set: the tire challenge wins over traffic, and
    // traffic over solo.
    if (LobbyManager::isTireChallenge) return "tire_challenge";
    if (LobbyManager::isTraffic) return "traffic";
    return LobbyManager::isSolo ? "solo" : "unknown";
}

void AddPlay(PlayerData& progress, int carIndex) {
    // A negative index means that no car is known, as with the initial `policeVehicleIndex` of -1,
    // and counts nothing.
    if (carIndex < 0) return;
    int& plays = progress.carPlayCount[carIndex];
    // The count stops at the largest int, since one step more would overflow.
    if (plays < std::numeric_limits<int>::max()) ++plays;
}

}  // namespace

GameManager* GameManager::Instance() {
    // The cast gives null when there is no current session and also when the session is of another
    // type, so callers must check.
    return dynamic_cast<GameManager*>(DriveSession::Current());
}

Object* GameManager::GetSpawnedCarTireHub() const {
    return car ? car->Find("1RHub") : nullptr;
}

void GameManager::RespawnCar() {
    if (!car) return;
    auto* respawn = car->GetInParent<RoadRespawn>();
    if (!respawn) return Log::Warning("[GameManager] Cannot respawn car because RoadRespawn is missing.");
    respawn->RespawnToNearestPoint();
}

void GameManager::SpawnCar(const Object* customSpawn) {
    if (customSpawn) ResetAndTeleportCar(customSpawn->WorldPose());
}

void GameManager::ResetAndTeleportCar(const Pose& pose) {
    if (car) TeleportCar(*car, pose);
}

void GameManager::EndSession(SessionResult result) {
    // The claim stands last on purpose: a missing or already open results screen returns before
    // it, so the one claim of the drive is not used up by a call that shows nothing.
    if (!postGame || postGameOpen || !ClaimSessionEnd()) return;
    // Reversing takes distance off the points service's sum, which the drive reports as no less than none.
    const auto* points = SkarvelPointManager::Instance();
    const float distance = points ? points->DrivenDistance() : 0.f;
    if (const auto tracker = GameTelemetryTracker::TryGetExisting())
        tracker->TrackModeSessionEnded(result.didWin ? "session_complete_win" : "session_complete", result.driftPoints,
                                       distance);

    if (pauseWithTimescale) Time::SetScale(0);
    postGameOpen = true;
    // Input is locked before the results appear, and `postGameOpen` is already set, so that their
    // continue button finds something to resume from.
    LockForResults();
    postGame->Show(result);

    if (const auto analytics = AnalyticsManager::TryGetExisting()) {
        if (result.isRaceLike) {
            analytics->TrackRaceFinish(result.didWin, result.finishPosition, result.durationSeconds, result.driftPoints,
                                       result.tricksCount, result.xpBase, result.coinsBase, result.maxSpeedAchive,
                                       result.longDriftChain);
        } else {
            analytics->TrackFreeRoamSession(result.durationSeconds, distance, result.driftPoints);
        }
    }
    // The cast drops the fraction: 2750 m counts as 2 km and 999 m as 0. Missions and the player's
    // total below use this whole number, while analytics gets the metres.
    const int km = static_cast<int>(distance / 1000.f);
    if (const auto missions = MissionsHandler::TryGetExisting()) {
        missions->UpdateProgress(MissionType::Skarvel, result.driftPoints);
        missions->UpdateProgress(MissionType::Coins, result.coinsBase);
        missions->UpdateProgress(MissionType::XP, result.xpBase);
        missions->UpdateProgress(MissionType::Driving, km);
        missions->UpdateProgress(MissionType::Distance, km);
    }
    if (::PlayerData* progress = SavedData::TryGetPlayerData()) progress->playerStats.distanceDriven += km;
    // The claim at the top lets this run at most once per drive, so the handler is not added
    // twice.
    if (Button* next = postGame->ContinueBtn()) next->onClick.Add(*this, &GameManager::ResumeAfterPostGame);
}

void GameManager::LockForResults() {
    // Input is switched off by itself because `HideControls` returns early while the drone is
    // flying, and the results need the input off in that case too.
    if (mobileInput) mobileInput->SetEnabled(false);
    HideControls();
    if (uiManager) uiManager->DisablePauseButton();
}

DriveMenu* GameManager::Menu() const {
    return uiManager;
}

void GameManager::ResumeAfterPostGame() {
    // Clearing the flag in the same step makes a second press of the button do nothing, so the way
    // to the garage is started once.
    if (!std::exchange(postGameOpen, false)) return;
    if (pauseWithTimescale) Time::SetScale(1);
    if (mobileInput) mobileInput->SetEnabled(true);
    if (uiManager) uiManager->BackToGarage();
}

void GameManager::OnCreate() {
    // Outside roleplay, or with an empty list, the index stays -1, which `CarTemplate` turns down
    // as invalid.
    if (IsRoleplaySelected() && !policeVehicleIndices.empty()) policeVehicleIndex = policeVehicleIndices.front();
    Claim(*this);
    // The handler is bound under the same name that `SpawnPlayerCar` calls, and that method
    // fetches this view from the object. Without the view neither end of the spawn order would
    // work.
    GetObject().Add<rooms::View>(kGameManagerView).Handle(kSpawnCall, *this, &GameManager::RPC_SpawnCar);

    // This must be set before `CountPlay`, which reads it to decide whether the police car or the
    // player's own car gets the play.
    IsMultiPlayer = HasRoomSession();
    CountPlay();
    if (IsMultiPlayer) {
        if (const auto missions = MissionsHandler::TryGetExisting())
            missions->UpdateProgress(MissionType::Multiplayer, 1);
        for (Object* object : disableMultiplayerObjects) SetActive(object, false);
        RegisterNetworkPool();
    }
    if (const auto analytics = AnalyticsManager::Instance()) {
        analytics->TrackRaceStart(scene::Name(), IsMultiPlayer, GameTelemetryTracker::TryGetCurrentCarId());
    }
}

void GameManager::OnEnable() {
    // `BeginDrive` can therefore run twice for one scene, here and from `OnStart`. Offline the
    // second run finds the car, and in a room the sent orders are remembered.
    scene::OnLoaded.Add(*this, [this](const std::string&) { BeginDrive(); });
    MultiplayerManager::OnNewPlayerEnteredRoom.Add(*this, &GameManager::SpawnPlayerCar);
    if (gaugeUI) gaugeUI->OnCarSpawn.Add(*this, &GameManager::RespawnCar);
    if (const auto store = DataHandler::Instance())
        AddPlay(store->inGameData->playerData, store->inGameData->CurrentCar);
}

void GameManager::OnStart() {
    // The pause menu and the results set the time scale to 0, so a new drive sets it back before
    // anything moves.
    Time::SetScale(1);
    ReportModeSessionStart();
    BeginDrive();
}

void GameManager::OnDisable() {
    scene::OnLoaded.Remove(*this);
    MultiplayerManager::OnNewPlayerEnteredRoom.Remove(*this);
    if (gaugeUI) gaugeUI->OnCarSpawn.Remove(*this);
    // From here on `TakesRoomMessages` answers false, until `PrepareForRoomMessages` has succeeded
    // again.
    readyForRoom = false;
}

void GameManager::OnDestroy() {
    TikTokPanel::SetPlayerPlayed();
    if (const auto tracker = GameTelemetryTracker::TryGetExisting())
        tracker->TrackModeSessionEnded("game_manager_destroyed");
}

// The old master may have gone before it told everybody where to spawn. A player who has a car ignores a second call.
void GameManager::OnMasterChanged(rooms::Player&) {
    // Every device may run this loop, but `SpawnPlayerCar` returns on all except the master, so
    // the new master alone sends. Its own set of sent orders may be empty, which is why some
    // players are told twice.
    for (rooms::Player* player : rooms::Client::Get().CurrentRoom()->players) SpawnPlayerCar(*player);
}

void GameManager::OnPlayerLeft(rooms::Player& player) {
    // The number is freed, so that a player who comes back under it is sent a new order.
    spawnRequestsSent.erase(player.actor);
}

void GameManager::BeginDrive() {
    if (HasRoomSession()) {
        PrepareForRoomMessages();
    } else if (!car) {
        // This branch is reached when there is no sign of a room and no car yet, so repeated
        // starts create one car.
        SpawnOfflineCar();
    }
}

void GameManager::ReportModeSessionStart() const {
    const int carIndex = GameTelemetryTracker::TryGetCurrentCarId();
    const Template* recipe = CarTemplate(carIndex);
    GameTelemetryTracker::Instance()->TrackModeSessionStarted(HasRoomSession() ? "multiplayer" : OfflineModeName(),
                                                              scene::Name(), carIndex,
                                                              recipe ? recipe->name : "unknown", "gameplay_scene");
}

void GameManager::CountPlay() const {
    const auto store = DataHandler::Instance();
    if (!store) return;
    PlayerData& progress = store->inGameData->playerData;
    // The role is asked for just in a room drive with roleplay selected. Otherwise the play goes
    // to the car chosen in the player's data.
    const bool asPolice = IsMultiPlayer && IsRoleplaySelected() && RoleSelector::GetLocalRole() == PlayerRole::Police;
    AddPlay(progress, asPolice ? policeVehicleIndex : store->inGameData->CurrentCar);

    int mostPlays = 0;
    for (const auto& [carIndex, plays] : progress.carPlayCount) {
        // The comparison leaves ties with the car met first: with counts 3, 5 and 5, the first car
        // with 5 plays becomes the favourite. If no count is above 0, the old favourite stays.
        if (plays <= mostPlays) continue;
        mostPlays = plays;
        progress.favouriteCar = carIndex;
    }
}

bool GameManager::HasRoomSession() const {
    // One sign is enough: the flag of this session, the lobby's choice, or a room already joined.
    // The lobby's flag covers the time before the room is entered, when an offline car would be
    // wrong.
    return IsMultiPlayer || *LobbyManager::isMultiplayer || rooms::Client::Get().InRoom();
}

bool GameManager::RegisterNetworkPool() {
    rooms::Client& client = rooms::Client::Get();
    // Repeated calls are cheap as long as the client still uses the pool that was registered here.
    // If something else has replaced it, registration runs again.
    if (pool && client.pool == pool) return true;
    // It is cleared first, so that after a failure below it does not point to a pool that is no
    // longer in use.
    pool = nullptr;
    if (Cars.empty()) {
        Log::Error("[GameManager] The car array is empty, so the room pool cannot be registered.");
        return false;
    }

    // A pool of the right type that the client already has is reused and filled again; one of
    // another type, or none, is replaced.
    auto current = std::dynamic_pointer_cast<AddressablePrefabPool>(client.pool);
    if (!current) client.pool = current = std::make_shared<AddressablePrefabPool>();
    current->RegisterPrefabs(Cars);
    if (current->Count() == 0) {
        Log::Error("[GameManager] The room pool registered no valid car template.");
        return false;
    }
    // The member is set last, so a non-null `pool` has at least one registered template.
    // `TrySpawnLocalMultiplayerCar` relies on it after a true result.
    pool = current;
    return true;
}

void GameManager::PrepareForRoomMessages() {
    // The flag is set even if registration fails below, so a later `BeginDrive` takes the room
    // path again and does not fall back to an offline car.
    IsMultiPlayer = true;
    if (!RegisterNetworkPool()) return;
    // This goes before the queue is resumed, so that a message delivered at once finds
    // `TakesRoomMessages` already true.
    readyForRoom = true;
    rooms::Client& client = rooms::Client::Get();
    client.ResumeQueue();
    if (!client.InRoom()) return;
    for (rooms::Player* player : client.CurrentRoom()->players) SpawnPlayerCar(*player);
}

void GameManager::SpawnPlayerCar(rooms::Player& target) {
    const rooms::Client& client = rooms::Client::Get();
    if (!client.InRoom() || !client.IsMaster() || !RegisterNetworkPool()) return;
    // Every check that can fail comes before the number is inserted further down, so a player
    // whose order could not be sent can be tried again.
    if (spawnRequestsSent.contains(target.actor)) return;
    if (MultiplayerCarsPos.empty()) {
        return Log::Error("[GameManager] MultiplayerCarsPos is empty. Cannot spawn multiplayer car.");
    }

    const auto* manager = MultiplayerManager::Instance();
    const int capacity = manager ? manager->MaxPlayers() : client.CurrentRoom()->PlayerCount();
    // Slots are limited both by the placed positions and by the room's size: 8 positions in a room
    // for 6 give 6 slots.
    const int slots = std::min(static_cast<int>(MultiplayerCarsPos.size()), capacity);
    if (slots < 1) return Log::Error("[GameManager] No multiplayer spawn slots available.");

    const int actorNumber = target.actor;
    // Actor numbers start at 1 and may pass the slot count: with 4 slots, actor 1 gets slot 0,
    // actor 4 gets slot 3 and actor 6 gets slot 1. An actor number of 0 would give -1, which the
    // next line turns into a null place.
    const int slot = (actorNumber - 1) % slots;
    const Object* place = slot >= 0 ? MultiplayerCarsPos[slot].Get() : nullptr;
    if (!place) return Log::Error("[GameManager] Multiplayer spawn slot {} is null.", slot);

    spawnRequestsSent.insert(actorNumber);
    Get<rooms::View>()->Call(kSpawnCall, rooms::Target::AllBuffered, actorNumber, place->Position(), place->Rotation());
}

void GameManager::RPC_SpawnCar(const rooms::Caller& caller, int actorNumber, const Vec3& position,
                               const Quat& rotation) {
    // The order goes to everybody, so each device picks out the one with its own actor number, and
    // an order that did not come from a master is dropped.
    if (!caller.wasMaster || actorNumber != rooms::Client::Get().LocalPlayer().actor) return;
    // Orders may repeat, for example after a change of master. The first one counts, also while
    // its spawn is still waiting for the record.
    if (car || pendingSpawn.IsRunning()) return;
    pendingSpawn = Start(SpawnWhenRecordIsReady(SanePose(position, rotation)));
}

// The master's numbers are only finite: a car far outside the map, or with no rotation, would be lost to everybody.
Pose GameManager::SanePose(const Vec3& position, const Quat& rotation) const {
    // The rectangle holds x and z, so height is checked apart: at y = 600 a position inside the
    // rectangle still counts as off the map.
    const bool onMap =
        drivableArea.Contains({position.x, position.z}) && position.y >= kLowestSpawn && position.y <= kHighestSpawn;
    // Normalizing brings the rotation to unit length. Without a spawn point to fall back on, the
    // sent position is used even off the map.
    if (onMap || !spawnPoint) return {position, math::Normalize(rotation)};
    Log::Warning("[GameManager] The spawn order lies outside the map; the car starts at the spawn point.");
    return spawnPoint->WorldPose();
}

// The pose is taken by value because the routine outlives the call; a reference to the caller's
// temporary would dangle after the first wait.
Routine GameManager::SpawnWhenRecordIsReady(Pose pose) {
    const double deadline = Time::Unscaled() + kRecordTimeout;
    // The wait ends on a car, a record or the deadline. It measures unscaled time, so stopped game
    // time cannot hold it up, and after a timeout the next call logs the missing record.
    co_await Until([&] { return car || DataHandler::Instance() || Time::Unscaled() >= deadline; });
    TrySpawnLocalMultiplayerCar(pose);
}

bool GameManager::TrySpawnLocalMultiplayerCar(const Pose& pose) {
    if (car) return true;
    if (!RegisterNetworkPool()) return false;
    const auto store = DataHandler::Instance();
    if (!store) {
        Log::Error("[GameManager] DataHandler data is not ready. Cannot spawn multiplayer car.");
        return false;
    }

    const bool asPolice =
        *LobbyManager::isMultiplayer && IsRoleplaySelected() && store->playerRole == PlayerRole::Police;
    const int index = asPolice ? policeVehicleIndex : store->inGameData->CurrentCar;
    // An index of -1, when roleplay has no police car configured, ends here as a null template.
    const Template* recipe = CarTemplate(index);
    if (!recipe) {
        Log::Error("[GameManager] Invalid multiplayer car index {}.", index);
        return false;
    }
    if (!pool->Contains(recipe->name)) {
        Log::Error(
            "[GameManager] '{}' is not registered in the pool. The spawn is blocked, so that no other source of "
            "templates is used.",
            recipe->name);
        return false;
    }

    // The copy on this device reads its upgrades from the published build while the room service creates it.
    if (EngineUpgradeManager* upgrades = EngineUpgradeManager::I()) upgrades->PublishSnapshotToPhoton();
    // The room service creates the car by name, which is why the name had to be in the pool first.
    car = rooms::Client::Get().Instantiate(recipe->name, SpawnPoseOf(index, pose));
    if (!car) {
        Log::Error("[GameManager] The room service failed to instantiate car index {}.", index);
        return false;
    }
    BindCar(index);
    return true;
}

void GameManager::SpawnOfflineCar() {
    const auto store = DataHandler::Instance();
    if (!store) return Log::Error("[GameManager] DataHandler data is not ready. Cannot spawn offline car.");
    const int index = store->inGameData->CurrentCar;
    const Template* recipe = CarTemplate(index);
    if (!recipe) return Log::Error("[GameManager] Invalid offline car index {}.", index);
    if (!spawnPoint) return Log::Error("[GameManager] spawnPoint is not assigned. Cannot spawn offline car.");

    Log::Guard("GameManager", [&] { car = scene::Instantiate(*recipe, SpawnPoseOf(index, spawnPoint->WorldPose())); });
    if (!car) return Log::Error("[GameManager] Failed to instantiate offline car index {}.", index);
    // Traffic is placed around the car, so the car has to exist by now.
    if (LobbyManager::isTraffic && trafficSystem) trafficSystem->SpawnAround(*car);
    BindCar(index);
}

const Template* GameManager::CarTemplate(int index) const {
    // The size is compared as a signed number, so negative indices are handled properly, and an
    // empty template in the list gives null as well. The pointer leads into `Cars` and holds until
    // that list changes.
    return index >= 0 && index < std::ssize(Cars) && Cars[index] ? &Cars[index] : nullptr;
}

Pose GameManager::SpawnPoseOf(int index, const Pose& usual) const {
    // In a roleplay room, a police player with a lower-numbered police colleague stays at the slot
    // from the spawn order. The police player with the lowest number goes on to the next line and
    // takes the police spawn point.
    if (IsMultiPlayer && IsRoleplaySelected() && KeepsRoomSlotAsPolice()) return usual;
    return IsPoliceCar(index) && policeSpawnPoint ? policeSpawnPoint->WorldPose() : usual;
}

// `car` must be set before this is called; both spawn paths return on null first.
void GameManager::BindCar(int index) {
    auto* vehicle = car->Get<Durvane::Vehicle>();
    if (auto* orbit = freeCamera ? freeCamera->Get<OrbitFreeCamera>() : nullptr) orbit->SetTarget(car);
    if (mobileInput) mobileInput->Vehicle = vehicle;
    if (gaugeUI) gaugeUI->Vehicle = vehicle;
    if (auto* onFoot = CharacterControllerManager::Instance()) onFoot->InitializeCharacter(index, *car);
    // The replay gets the car in solo drives alone.
    if (auto* replay = ReplayManager::Instance(); replay && *LobbyManager::isSolo) replay->AssignCar(vehicle);
    DroneCameraSystem::VehicleTransform = car;
    CallAfter(kLateBindDelay, [this] { BindReplayCamerasAndMiniMap(); });
}

void GameManager::BindReplayCamerasAndMiniMap() {
    // The car may be gone by the time the delayed call arrives.
    if (!car) return;
    auto* replayCameras = scene::Find<MultiModeCameraController>();
    if (Object* hub = GetSpawnedCarTireHub(); hub && replayCameras) replayCameras->AssignTarget(*car, hub);
    // The HUD may be hidden just now.
    if (auto* minimap = scene::Find<MiniMapController>(Search::IncludeInactive)) minimap->SetPlayer(car);
}

void GameManager::SetControlsVisible(bool visible) {
    // The drone keeps them hidden through a pause, and shows them when it lands.
    if (droneSystem && droneSystem->IsFlying()) return;
    if (mobileInput) mobileInput->SetUiVisible(visible);
    if (gaugeUI) gaugeUI->SetUiVisible(visible);
    if (auto* onFoot = CharacterControllerManager::Instance()) onFoot->SetControlsVisible(visible);
}
