#pragma once

#include <set>

#include "engine/math/Rect.h"
#include "engine/scene/Template.h"
#include "game/common/DriveSession.h"
#include "net/rooms/Behaviour.h"

class AddressablePrefabPool;
class DroneCameraSystem;
class GaugeUI;
class MobileInput;
class PostGameScreen;
struct SessionResult;
class TrafficSystem;
class UIManager;
namespace rooms {
struct Caller;
}

/// The session of a driving scene: it spawns the player's car, hands it to everything that follows it, and ends the
/// drive. In a room the master tells each player where to spawn, through the view that this component adds.
class GameManager : public rooms::Behaviour, public DriveSession {
public:
    std::vector<Template> Cars;             ///< by car index
    std::vector<int> policeVehicleIndices;  ///< the first is the roleplay mode's police car
    Ref<Object> spawnPoint;
    Ref<Object> policeSpawnPoint;
    std::vector<Ref<Object>> MultiplayerCarsPos;
    Rect drivableArea;  ///< x and z of the map; a room's spawn order outside it goes to `spawnPoint`
    std::vector<Ref<Object>> disableMultiplayerObjects;
    Ref<MobileInput> mobileInput;
    Ref<GaugeUI> gaugeUI;
    Ref<DroneCameraSystem> droneSystem;
    Ref<Object> freeCamera;  ///< carries the free orbit camera
    Ref<TrafficSystem> trafficSystem;
    Ref<UIManager> uiManager;
    Ref<PostGameScreen> postGame;
    bool pauseWithTimescale = true;  ///< stops game time while the results are open

    Ref<Object> car;  ///< null until it is spawned
    bool IsMultiPlayer = false;
    bool postGameOpen = false;

    static GameManager* Instance();

    Object* GetSpawnedCar() const override { return car; }
    Object* GetSpawnedCarTireHub() const;
    bool IsMultiPlayerDrive() const override { return IsMultiPlayer; }
    bool TakesRoomMessages() const override { return readyForRoom; }
    const std::vector<Template>& CarTemplates() const override { return Cars; }

    /// Puts the car back on the nearest road.
    void RespawnCar();
    void SpawnCar(const Object* customSpawn) override;
    void ResetAndTeleportCar(const Pose& pose) override;

    /// Both switch the touch controls and the HUD.
    void HideControls() { SetControlsVisible(false); }
    void ShowControls() { SetControlsVisible(true); }

    /// Ends the drive once: shows and credits the results, and reports the drive to analytics and missions. Later
    /// calls, also after the results were closed, do nothing.
    void EndSession(SessionResult result) override;
    /// For a mode that shows results of its own: true once, for whichever end of the drive comes first, so that the
    /// drive pays once. `EndSession` does nothing after it.
    bool ClaimSessionEnd() override { return !std::exchange(sessionEnded, true); }
    bool SessionEnded() const override { return sessionEnded; }
    void LockForResults() override;
    DriveMenu* Menu() const override;
    /// The results' continue: time runs again, and the drive leaves for the garage.
    void ResumeAfterPostGame();

    /// On the master, tells a player once where to spawn.
    void SpawnPlayerCar(rooms::Player& target);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnMasterChanged(rooms::Player& newMaster) override;
    void OnPlayerLeft(rooms::Player& player) override;

    void BeginDrive();
    void ReportModeSessionStart() const;
    void CountPlay() const;
    bool HasRoomSession() const;

    bool RegisterNetworkPool();
    void PrepareForRoomMessages();
    void RPC_SpawnCar(const rooms::Caller& caller, int actorNumber, const Vec3& position, const Quat& rotation);
    Routine SpawnWhenRecordIsReady(Pose pose);
    Pose SanePose(const Vec3& position, const Quat& rotation) const;
    bool TrySpawnLocalMultiplayerCar(const Pose& pose);

    void SpawnOfflineCar();
    const Template* CarTemplate(int index) const;
    Pose SpawnPoseOf(int index, const Pose& usual) const;
    void BindCar(int index);
    void BindReplayCamerasAndMiniMap();
    void SetControlsVisible(bool visible);

    int policeVehicleIndex = -1;
    std::set<int> spawnRequestsSent;
    std::shared_ptr<AddressablePrefabPool> pool;
    Job pendingSpawn;
    bool readyForRoom = false;
    bool sessionEnded = false;  ///< never cleared, so that a drive pays once
};
