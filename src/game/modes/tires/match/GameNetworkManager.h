#pragma once

#include "engine/math/Pose.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/carsystems/respawn/CarMatch.h"

class ETiresUI;
class MobileInput;
class SafeAreaGuideHUD;
class TireExplosionChallenge;

/// The match of the tire challenge: it spawns the player's car, hands it to the HUD, controls and cameras, counts down
/// to GO! and then runs the match clock, all in game time, so that a pause stops both.
class GameNetworkManager : public Component, public CarMatch {
public:
    std::vector<Template> carPrefabs;  ///< by car index
    Ref<Object> car;                   ///< null until it is spawned
    Ref<Object> spawnPoint;
    Ref<Object> policeSpawnPoint;  ///< for the police cars
    std::vector<int> policeVehicleIndices;
    Ref<MobileInput> mobileInput;
    Ref<ETiresUI> eTiresUI;
    Ref<SafeAreaGuideHUD> safeAreaGuideHUD;
    Ref<TireExplosionChallenge> challenge;  ///< measures from the car
    Ref<Object> freeCamera;                 ///< carries the free orbit camera
    float startDelay = 3.f;                 ///< s from the scene's start to GO!
    int matchSeconds = 300;

    /// Whole seconds left before GO!, and 0 at GO!.
    Event<int> OnPreCountdownTick;
    /// Seconds left in the match.
    Event<float> OnMatchTime;
    Event<> OnMatchStarted;
    Event<> OnMatchEnded;

    static GameNetworkManager* Instance();

    /// Before the widgets that subscribe to its events when they are enabled.
    int Priority() const override { return -200; }

    Object* GetSpawnedCar() const { return car; }
    Object* MatchCar() const override { return car; }

    /// Setting it stops the match clock, and nothing else.
    bool Ended() const { return _ended; }
    void SetEnded(bool ended) { _ended = ended; }
    bool HasStarted() const { return _tMatchStart >= 0.f; }
    /// Between GO! and the end: the only time the car takes commands.
    bool IsRunning() const { return HasStarted() && !_ended; }

    /// Puts the car back on the nearest road.
    void SpawnCar();
    void SpawnCar(const Object* customSpawn) override;
    void ResetAndTeleportCar(const Pose& pose);

    void HideControls() { SetControlsVisible(false); }
    void ShowControls() { SetControlsVisible(true); }

    /// Ends the match before the clock does, as the clock would: the cars stop taking commands and the results open.
    void EndMatchNow() override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    void SpawnPlayerCar();
    void HookCarToSystems(Object& spawned);
    void ScheduleStart();
    void PreCountdownTick();
    void EndMatch();
    Routine SetPlayer(Ref<Object> player);
    void SetControlsVisible(bool visible);
    void CountPlay() const;

    float _tStart = -1.f;
    float _tMatchStart = -1.f;
    bool _ended = false;
    bool endAnnounced = false;  ///< the results open once
    Job countdown;
};
