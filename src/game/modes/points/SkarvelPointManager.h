#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "net/wire/backend/Scoring.h"

class AudioSource;
struct SessionResult;

/// The points service of a driving scene. The detectors report drifts, near misses, speed cameras and fast or clean
/// driving; it banks the points, keeps the drive's totals and tells the HUD. Outside online rooms it also notices when
/// the car has stood still too long. SkarvelPointBonuses.cpp holds the street bonuses.
class SkarvelPointManager : public Component {
public:
    using DriftUpdateEvent = Event<float, int>;
    using PointsChangedEvent = Event<int>;

    static constexpr int kMaxTotalPoints = backend::scoring::kMostPointsADrive;
    static constexpr float kTopSpeedHold = 10.f;       ///< s
    static constexpr float kDriftMissionTime = 5.f;    ///< s of one drift
    static constexpr float kChainAnalyticsFrom = 100;  ///< combo points
    static constexpr float kMovingSpeed = 1.5f;        ///< km/h above which the car is not idle

    int maxMultiplier = 4;
    float multiplierIncreaseInterval = 2.f;  ///< s of drifting per step
    float idleHideDelay = 2.f;               ///< s without a drift before the combo display hides
    float crashCooldown = 20.f;              ///< s without points after a collision
    float pointsPerCoin = 50.f;
    float pointsPerXP = 5000.f;
    int maxCoinsPerSession = 5000;
    int maxXPPerSession = 50;
    int nearMissPoints = 50;
    int closeMissPoints = 100;
    int oneTouchMissPoints = 250;
    float nearMissCooldown = 1.f;   ///< s between two near misses
    float topSpeedPoints = 50.f;    ///< for holding the top speed
    float topSpeedThreshold = 200;  ///< km/h
    float cleanRunBonus = 500.f;
    float cleanRunDuration = 120.f;  ///< s of driving without a collision
    float airTimePoints = 50.f;
    float airTimeInterval = 0.2f;  ///< s airborne per bonus
    float maxIdleTime = 120.f;     ///< s standing that end a solo drive
    Ref<AudioSource> source;
    AudioClipPtr swoosh;       ///< a near miss
    AudioClipPtr MultiplierX;  ///< the multiplier steps up
    AudioClipPtr bounsclip;    ///< a street bonus

    float sessionPlayTime = 0.f;     ///< s of game time
    float totalDistanceDrive = 0.f;  ///< m, signed: reversing takes some off
    float idleTimeValue = 0.f;       ///< s towards `maxIdleTime`

    Event<> OnDriftStart;
    DriftUpdateEvent OnDriftUpdate;  ///< combo points rounded down, multiplier
    /// When a drift ends, and once when the car has not drifted for `idleHideDelay`.
    Event<> OnDriftStop;
    PointsChangedEvent OnTotalPointsChanged;
    Event<> OnComboReset;
    Event<int> OnNearMiss;
    Event<int> OnCleanRun;
    Event<int> OnCleanTopSpeed;
    Event<int> OnCrossSpeedoMeter;

    /// Null when the scene has none.
    static SkarvelPointManager* Instance();

    int TotalPoints() const { return totalPoints; }
    float CurrentComboPoints() const { return currentComboPoints; }
    int CurrentMultiplier() const { return currentMultiplier; }
    int CoinsThisSession() const { return coinsThisSession; }
    int XPThisSession() const { return xpThisSession; }
    float MaxSpeedThisSession() const { return maxSpeedThisSession; }
    float LongestDriftChainThisSession() const { return longestDriftChain; }
    /// The drive so far, as a free roam hands it to the end of the session.
    SessionResult DriveResult() const;
    bool IsCrashCooldownActive() const { return crashCooldownTimer > 0.f; }
    bool IsDrifting() const { return isDrifting; }
    bool SessionEndedByIdle() const { return sessionEndedByIdle; }
    /// What the end of a drive reports: the driven distance, never below 0 however far the car reversed.
    float DrivenDistance() const { return std::max(totalDistanceDrive, 0.f); }

    void HandleDriftUpdate(float pointsPerSecond, float dt);
    void HandleDriftStop();
    void HandleCollisionReset();
    void AddPoints(int amount);

    void HandleNearMiss(int points);
    void HandleSpeedoMeter(float kmh);
    void HandleTopSpeed(float kmh, float dt);
    void HandleCleanRun(float kmh, float dt);
    void HandleAirTime(float dt);
    void SetAirborne(bool airborne);
    void RegisterCrash();

    void UpdateMaxSpeed(float kmh);
    void UpdateIdleTimer(float dt);
    void UpdateIdleStatus(float dt);
    void ResetIdleStatus() { idleTimeValue = 0.f; }
    void PlaySound(const AudioClipPtr& clip);

    /// Made before the HUD's widgets, which look for it when they are enabled.
    int Priority() const override { return -60; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

    void PublishScore() const;
    void EndDriveOnRoomLeft();

    int totalPoints = 0;
    float currentComboPoints = 0.f;
    int currentMultiplier = 1;
    int coinsThisSession = 0;
    int xpThisSession = 0;
    float maxSpeedThisSession = 0.f;
    float longestDriftChain = 0.f;

    bool isDrifting = false;
    float continuousDriftTime = 0.f;
    float idleTimer = 0.f;
    float crashCooldownTimer = 0.f;
    float nearMissTimer = 0.f;
    bool driftMissionFired = false;
    bool driftChainAnalyticsSent = false;
    float topSpeedTimer = 0.f;
    float cleanRunTimer = 0.f;
    float airTimeTimer = 0.f;
    bool isAirborne = false;
    bool crashedRecently = false;
    bool sessionEndedByIdle = false;
};
