#pragma once

#include "engine/scene/Component.h"
#include "game/driverview/replay/ReplayCameraType.h"

class Camera;
class RigidBody;

/// The four views of the instant replay that move the main rig while the drift camera is switched off.
class MultiModeCameraController : public Component {
public:
    enum class CameraMode { TireFocused, SideDrift, TopDown, CinematicStatic };

    CameraMode currentMode = CameraMode::TireFocused;
    Ref<Object> target;
    Ref<RigidBody> targetRigidbody;
    Ref<Object> CameraTransform;    ///< the rig, which carries its camera itself
    float followSmoothSpeed = 8.f;  ///< 1/s, for the side and top-down views

    Ref<Object> tireFocusTransform;
    Vec3 tireFocusOffset{0.5f, 0.4f, -1.f};  ///< m, in the hub's axes
    float tireLookSmoothSpeed = 10.f;        ///< 1/s

    float sideHeight = 2.f;  ///< m
    float sideLateralDistance = 6.f;
    float sideForwardOffset = 0.f;
    float driftResponseStrength = 0.6f;  ///< the share of the slide's angle that the view swings by
    float maxDriftYawOffset = 40.f;      ///< degrees
    float driftYawLerpSpeed = 4.f;       ///< 1/s
    float minDriftSpeed = 3.f;           ///< m/s

    float topDownHeight = 20.f;  ///< m
    float topDownForwardOffset = 0.f;
    float topDownPitchAngle = 85.f;  ///< degrees
    bool topDownFollowHeading = true;
    float topDownHeadingLerpSpeed = 5.f;  ///< 1/s

    float staticLookSmooth = 6.f;   ///< 1/s
    float staticFovMin = 2.f;       ///< degrees, with the car at the camera
    float staticFovMax = 10.f;      ///< degrees, from `staticFovMaxDist` on
    float staticFovMaxDist = 80.f;  ///< m
    float staticFovSmooth = 5.f;    ///< 1/s
    float shakeAmplitude = 0.02f;   ///< m
    float shakeFrequency = 1.5f;

    void AssignTarget(Object& carTransform, Object* hubTransform);
    void SetMode(ReplayCameraType type);
    void SnapToCurrentMode();

private:
    void OnCreate() override;
    void OnEnable() override { SnapToCurrentMode(); }
    void OnLateUpdate() override;
    void Stop();
    void BeginTrackside();
    void PlaceAtTire(float dt);
    void PlaceAtSide(float dt);
    void PlaceAbove(float dt);
    void PlaceTrackside(float dt);
    void TurnTo(Quat rotation, float rate, float dt);
    void TurnToLookAt(Vec3 point, float rate, float dt);

    bool _cameraEnabled = false;
    Quat _smoothedRotation = math::kNoRotation;
    float _smoothedDriftYawOffset = 0.f;  ///< degrees
    Vec3 _lastPos = math::kZero;
    Vec3 _staticCamPos = math::kZero;
    Vec2 perlinSeeds{0.f};
    Ref<Camera> _staticCam;  ///< while the trackside view zooms it
    float _savedFov = 0.f;
};
