#pragma once

#include "engine/core/RunLocal.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layer.h"

namespace Durvane {
class Vehicle;
}
namespace rooms {
class View;
}

/// On the player's car, measures each 0.02 s how far the car slides, and feeds the points service with drift points
/// by the angle, the driven distance, the idle time and the top-speed and clean-run clocks. A collision drops the
/// combo; one with another car also keeps drifts from scoring for a moment. On other players' cars it does nothing.
class DriftDetector : public Component {
public:
    /// Whether the car's wheels last touched ground off the road. The car's wheels write it; see `OnStart`.
    static inline RunLocal<bool> isOffroad;

    Ref<Durvane::Vehicle> vehicle;
    float crashNoScoreDuration = 1.5f;  ///< s without drift points after hitting another car
    LayerMask carCollisionLayers;       ///< what counts as a car in a collision
    double noScoreUntilTime = 0.0;      ///< game time until which drifts score nothing
    float minSpeedForDriftKph = 15.f;
    float driftAngleMin = 20.f;  ///< degrees between where the car points and where it goes
    float driftAngleMax = 100.f;
    float pointsGainMultiplier = 1.f;  ///< points a second per angle tier
    float updateInterval = 0.02f;      ///< s of physics time between measurements
    float graceTime = 1.f;             ///< s out of the angle range that end a drift

    bool ScoringBlocked() const;
    void BlockScoring(float seconds);
    bool IsCarCollision(const Collider* other) const;
    bool IsRemoteMultiplayerView() const;
    void StopDrift(float idleDt);
    bool IsCarInAir() const;

    /// 1 to 3 for a slide of this many degrees; 0 outside the scored bands, whatever the range.
    static int AngleTier(float degrees);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

    void Measure(float dt);
    void ScoreAngle(float angle, float speed, float dt);

    Ref<rooms::View> view;
    float updateTimer = 0.f;
    float outOfRangeTimer = 0.f;
    bool wasDrifting = false;
};
