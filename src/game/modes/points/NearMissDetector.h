#pragma once

#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Layer.h"

class DriftDetector;
namespace Durvane {
class Vehicle;
}
namespace rooms {
class View;
}

/// On the player's car, looks ten times a second for cars and obstacles that it has just swept past, and pays the
/// points of the closest band that the pass came within. Touching one pays nothing.
class NearMissDetector : public Component {
public:
    static constexpr int MaxNearMissColliders = 32;

    LayerMask targetLayers;                ///< what can be passed; never the ground, the road or the car's own layer
    float checkInterval = 0.1f;            ///< s between searches
    float nearMissDistance = 2.6f;         ///< m from the car's centre
    float closeMissDistance = 1.9f;        ///< m
    float oneTouchMissDistance = 1.4f;     ///< m
    float contactNoScoreDistance = 0.12f;  ///< m at or within which the pass is a touch
    float crashNoScoreDuration = 1.5f;     ///< s without searches after hitting another car
    float minSpeedKmh = 50.f;
    LayerMask carCollisionLayers;
    Ref<Durvane::Vehicle> vehicle;
    Ref<DriftDetector> driftDetector;
    double noScoreUntilTime = 0.0;  ///< game time

    void DetectNearMiss();
    bool IsRemoteMultiplayerView() const;
    bool IsCarCollision(const Collider* other) const;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

    int PointsFor(float distance) const;

    Ref<rooms::View> view;
    float timer = 0.f;
    std::array<Collider*, MaxNearMissColliders> nearMissColliders{};
};
