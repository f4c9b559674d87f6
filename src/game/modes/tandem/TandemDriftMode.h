#pragma once

#include "engine/core/RunLocal.h"
#include "engine/math/Color.h"
#include "engine/math/Pose.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/modes/tandem/TandemScoringSystem.h"
#include "game/modes/tandem/TandemStageData.h"

class Canvas;
class Label;
class RigidBody;
namespace Durvane {
class StandardInput;
class Vehicle;
}  // namespace Durvane

namespace TandemMode {

class TandemGhost;
class TandemHUD;

/// One attempt at a tandem stage: the player starts behind a ghost that replays a recorded drift, waits for GO!, and
/// sets the ghost off with the gas. Every second of drifting close behind it scores, touching it wipes the score, and
/// when its run ends the stage keeps its result, pays and opens the results.
class TandemDriftMode : public Component {
public:
    enum class State { WaitingForCar, Countdown, WaitingForThrottle, Racing, Finished };

    /// The first controller alive.
    static TandemDriftMode* Instance();
    /// The stage and run of the next attempt; they outlast the scene.
    static inline RunLocal<StagePtr> NextStage;
    static inline RunLocal<std::string> NextReplayFilename;

    StagePtr currentStage;                    ///< none for a bare run
    std::string replayFilename = "my_drift";  ///< the run chased without a stage
    float spawnBehindDistance = 8.f;          ///< m
    float manualSpeedScale = 1.f;             ///< the ghost's speed, when it is not 1
    bool clampToOneMax = true;
    float catchUpMargin = 0.95f;
    float throttleStartThreshold = 0.05f;
    float collisionDistance = 2.f;  ///< m

    /// The guides: an arrow over the ghost, facing the camera, and a marker on the outside of its drift.
    Template arrowSprite;
    float arrowHeight = 2.5f;  ///< m
    float arrowSize = 1.5f;
    Color arrowColor{0.5f, 1.f, 0.2f, 1.f};
    Template waypointPrefab;
    float waypointSideDistance = 4.f;    ///< m
    float waypointForwardOffset = 0.f;   ///< m
    float waypointHeightOffset = -0.7f;  ///< m
    float waypointFollowSpeed = 12.f;    ///< 1/s
    float sideSwitchThreshold = 8.f;     ///< degrees between the ghost's nose and its travel

    State GetState() const { return _state; }
    float TandemScore() const { return _tandemScore; }
    TandemGhost* Ghost() const { return _ghost; }
    TandemHUD* Hud() const { return _hud; }
    Object* Arrow() const { return _arrowObj; }
    Object* Waypoint() const { return _waypointInstance; }

    /// Ends the attempt, once. When the drive was already ended elsewhere, it only stops the ghost and the HUD.
    void EndMode();
    void SaveStageProgress(int score);
    /// Skipped without a record.
    void GrantStageRewards();
    const Template* PickRandomCarSource() const;
    float ComputeGhostSpeedScale() const;
    float GetPlayerTopSpeed() const;    ///< km/h
    float GetRecordedMaxSpeed() const;  ///< km/h
    /// The player's drift rate, 0 to 3 points a second.
    float GetBaseDriftPPS() const;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    Routine SetUp();
    Routine Countdown();
    void PlacePlayerBehindGhost();
    void Race();
    void ShowResults(int score);

    void SpawnPointer();
    void UpdateArrow(const Pose& ghost);
    void UpdateWaypoint(const Pose& ghost);
    Vec3 WaypointTarget(const Pose& ghost);
    void DestroyGuides();

    bool _collisionCooldown = false;
    State _state = State::WaitingForCar;
    float _tandemScore = 0.f;
    float _sessionTime = 0.f;
    Ref<Object> _playerCar;
    Ref<Durvane::Vehicle> _playerVehicle;
    Ref<RigidBody> _playerRb;
    bool _tandemDrifting = false;
    Ref<TandemGhost> _ghost;
    TandemScoringSystem _scoring;
    Ref<TandemHUD> _hud;
    Ref<Canvas> _screenCanvas;
    Ref<Label> _countdownText;

    Ref<Object> _arrowObj;
    Ref<Object> _waypointInstance;
    bool _waypointPlaced = false;
    Vec3 _lastGhostPos{0.f};
    Vec3 _ghostVelDir{0.f, 0.f, 1.f};
    float _sideMultiplier = 1.f;
    float _cosSideSwitchThreshold = 0.99f;
};

}  // namespace TandemMode
