#pragma once

#include "engine/scene/Component.h"

class RigidBody;

/// Puts its car back on the road, at the point that is nearest on the map. Only the car's own player can.
class RoadRespawn : public Component {
public:
    std::vector<Ref<Object>> roadPoints;
    bool autoFindPoints = true;  ///< by tag, when none are given
    std::string respawnPointTag = "RespawnPoint";
    float respawnHeightOffset = 0.75f;  ///< m
    float respawnCooldown = 0.75f;      ///< s
    /// Half the size of the space above a point that must be free of other cars and props for the car to go there.
    Vec3 clearance{1.2f, 0.8f, 2.8f};

    /// The simulation is switched off during the move, so that no force acts on the car while it jumps.
    bool autoDisableDurvaneBehaviours = true;
    std::vector<Ref<Component>> extraDisableDuringRespawn;

    void RespawnToNearestPoint();

    /// Replaces a countdown that is running.
    void StartRespawnCountdown(float delaySeconds);
    void CancelRespawnCountdown();
    bool CanControlRespawn() const;

private:
    void OnStart() override;

    static constexpr LayerMask kOccupants{Layer::Car, Layer::Traffic, Layer::Obstacle};
    static constexpr float kLookBehind = 30.f;  ///< m

    /// The nearest point with room for the car.
    const Object* NearestPoint() const;
    bool IsFree(const Object& point) const;
    Routine RespawnAfter(float delaySeconds);
    Routine MoveTo(Pose point);

    Ref<RigidBody> rb;
    std::vector<Ref<Component>> cachedDisableList;
    Job respawnCoroutine;
    Job move;
    double nextAllowedTime = 0;
};
