#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"

class Object;

/// A damped spring that comes to an exact rest.
struct Spring1D {
    float Value = 0.f;
    float Velocity = 0.f;
    float Stiffness = 100.f;
    float Damping = 15.f;

    void AddImpulse(float impulse) { Velocity += impulse; }

    void Update(float deltaTime) {
        constexpr float kRest = 0.001f;
        Velocity += (-Stiffness * Value - Damping * Velocity) * deltaTime;
        Value += Velocity * deltaTime;
        if (std::abs(Value) < kRest && std::abs(Velocity) < kRest) Value = Velocity = 0.f;
    }
};

/// What the two drift chase modes share. Distance, height, damping and field of view must come from the scene.
struct BaseCameraProfile {
    bool DriftMode = false;       ///< look along the direction of travel
    float Spring = 8.f;           ///< 1/s at which the yaw follows; 0 for at once
    float camHight = 0.f;         ///< m
    float camDistance = 0.f;      ///< m, without dynamic distance
    float velocityDamping = 0.f;  ///< 1/s
    float heightDamping = 0.f;    ///< 1/s
    float rotationDamping = 0.f;
    float minFOV = 0.f;  ///< degrees
    float maxFOV = 0.f;
    Curve fovCurve{{0.f, 0.f}, {0.5f, 0.2f}, {1.f, 1.f}};  ///< over 0..100 km/h
    float viewHeightRatio = 0.f;                           ///< of `camHight`: how far above the car it aims
    bool followVelocity = false;                           ///< else the car's heading
    bool reverseView = false;
    bool enableOrbitSwipe = false;
    float swipeSensitivity = 0.15f;  ///< degrees a pixel
    float maxSwipeAngle = 45.f;      ///< degrees
    float returnSpeed = 6.f;

    float pinchFOVOffset = 0.f;  ///< degrees
    float maxLean = 4.f;         ///< degrees of roll at full lock
    float leanLerp = 3.f;        ///< 1/s
    Spring1D camBumpSpring;
    float ImpulseIntensity = 0.f;  ///< m/s, at a gear change
    bool RPMEffectEnabled = true;
    float shakeStrength = 0.01f;  ///< m
    float shakeSpeed = 25.f;      ///< rad/s

    float smoothedLean = 0.f;
    float fovBias = 0.f;
};

struct Profile_Drift : BaseCameraProfile {};

/// A calmer chase, which turns from the car's heading to its course as the speed rises.
struct Profile_ChillDrift : BaseCameraProfile {
    float yawPreSmoothing = 4.f;  ///< 1/s
    float driftBlendStartKph = 8.f;
    float driftBlendEndKph = 25.f;

    float smoothedTargetAngle = 0.f;
    bool smoothedTargetAngleInit = false;

    Profile_ChillDrift() {
        maxLean = 6.f;
        leanLerp = 1.5f;
        camBumpSpring = {.Stiffness = 80.f, .Damping = 18.f};
        ImpulseIntensity = 0.06f;
        RPMEffectEnabled = false;
        shakeStrength = 0.005f;
        shakeSpeed = 18.f;
    }
};

/// A car's course, as its positions give it.
struct SmoothedCourse {
    Vec3 m_smoothLastPos = math::kZero;
    Vec3 m_smoothVelocity = math::kZero;
    float m_smoothTargetAngle = 0.f;  ///< degrees
};

struct Profile_SmoothFollow {
    float distance = 10.f;  ///< m
    float height = 5.f;     ///< m
    float viewHeightRatio = 0.5f;
    bool lookBehind = false;
    float heightDamping = 2.f;    ///< 1/s
    float rotationDamping = 3.f;  ///< 1/s
    bool followVelocity = true;
    float velocityDamping = 5.f;  ///< 1/s

    SmoothedCourse course;
    float m_selfRotationAngle = 0.f;
    float m_selfHeight = 0.f;
    bool initialized = false;
};

/// Stays where it is and turns after the car.
struct Profile_LookAt {
    float damping = 6.f;  ///< 1/s
    float minFov = 10.f;  ///< degrees
    float maxFov = 60.f;
    float fovSpeed = 20.f;
    float fovDamping = 4.f;  ///< 1/s
    std::string fovAxis = "Mouse ScrollWheel";
    bool autoFov = false;      ///< zoom so that `targetRadius` fills the picture
    float targetRadius = 5.f;  ///< m
    float targetRadiusSpeed = 5.f;
    bool adjustNearPlane = false;
    float nearPlaneAtMinFov = 1.5f;  ///< m
    bool enableMovement = false;
    float movementSpeed = 2.f;    ///< m/s
    float movementDamping = 5.f;  ///< 1/s
    std::string forwardAxis;
    std::string sidewaysAxis;
    std::string verticalAxis;

    Vec3 m_position = math::kZero;
    float m_fov = 0.f;
    float m_savedFov = 0.f;
    float m_savedNearPlane = 0.f;
    bool initialized = false;
};

/// A view from inside the car. Angles are in degrees, limits run from x to y.
struct Profile_Interior {
    bool useHeadAnchorRotation = false;
    /// These two serve a car that has no anchor of its own.
    Ref<Object> cameraAnchor;
    Vec3 localPosition{0.f, 1.25f, 0.35f};
    Vec3 localEulerAngles{5.f, 0.f, 0.f};
    float steeringYaw = 25.f;
    float steeringRoll = 2.5f;
    float steeringSmooth = 1.f;  ///< 1/s
    float lookSensitivity = 2.f;
    float touchSensitivity = 0.08f;  ///< degrees a pixel
    Vec2 yawLimits{-80.f, 80.f};
    Vec2 pitchLimits{-25.f, 35.f};
    float lookSmooth = 14.f;  ///< 1/s
    float defaultFov = 50.f;
    Vec2 zoomFovLimits{35.f, 65.f};
    float zoomSmooth = 10.f;      ///< 1/s
    float nearClipPlane = 0.05f;  ///< m

    bool initialized = false;
    float targetYaw = 0.f;
    float targetPitch = 0.f;
    float smoothedYaw = 0.f;
    float smoothedPitch = 0.f;
    float smoothedSteer = 0.f;
    float savedFov = 0.f;
    float savedNearClipPlane = 0.f;
    bool hasSavedCameraState = false;
};
