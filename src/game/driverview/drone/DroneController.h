#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "game/driverview/drone/DroneInputState.h"

class Camera;

/// Flies the camera drone, and keeps it out of the scenery.
class DroneController : public Component {
public:
    float moveSpeed = 15.f;     ///< m/s
    float verticalSpeed = 8.f;  ///< m/s
    float smoothTime = 0.12f;   ///< s
    float yawSpeed = 80.f;      ///< degrees a second
    float pitchSpeed = 60.f;    ///< degrees a second
    float minPitch = -60.f;     ///< degrees
    float maxPitch = 45.f;
    Ref<Object> droneBody;
    float maxLeanAngle = 22.f;  ///< degrees
    float leanSmooth = 0.18f;   ///< s
    Ref<Object> cameraPivot;
    Ref<Camera> droneCamera;  ///< by default the first one below this object
    bool usePushBack = true;  ///< else it stops at a solid, and slides along it
    LayerMask boundaryLayers;
    float rayLength = 2.f;         ///< m
    float pushBackForce = 12.f;    ///< 1/s
    float pushSmoothTime = 0.12f;  ///< s

    void Initialize(std::shared_ptr<const DroneInputState> inputState);
    void SetSpeedMultiplier(float multiplier) { _speedMultiplier = multiplier; }
    Camera* GetDroneCamera() const { return droneCamera; }

private:
    void OnUpdate() override;
    void Move(float dt);
    Vec3 WishedVelocity() const;
    void CancelBlockedMotion(Vec3& wish);
    void Look(float dt);
    void Lean(float dt);

    std::shared_ptr<const DroneInputState> input;
    Vec3 _velocity = math::kZero;
    float _currentPitch = 0.f;
    float _speedMultiplier = 1.f;
    Vec3 _currentLean = math::kZero;
    Vec3 leanVelocity = math::kZero;
    Vec3 _pushCorrection = math::kZero;
    Vec3 pushVelocity = math::kZero;
};
