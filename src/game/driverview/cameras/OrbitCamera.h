#pragma once

#include "engine/scene/Component.h"
#include "game/driverview/cameras/CameraMotion.h"

class Camera;

/// A simple chase camera that swings in behind its target and follows its pitch.
class OrbitCamera : public Component, public DynamicDistance {
public:
    Ref<Object> Target;
    float Distance = 7.5f;      ///< m, without dynamic distance
    float TargetYOffset = 1.f;  ///< m
    float TiltAngle = 10.f;     ///< degrees
    float Spring = 8.f;         ///< 1/s
    bool DriftMode = false;     ///< look along the direction of travel
    Ref<RigidBody> TargetRigidbody;

    /// The one that started last.
    static OrbitCamera* Instance();

    void SetTarget(Object* t);
    void SetSpring(float s) { Spring = s; }
    void SetDistance(float d) { Distance = _dist = d; }
    void Shake(float magnitude, float duration) { shake.Start(magnitude, duration); }

private:
    void OnStart() override;
    void OnLateUpdate() override;

    Ref<Camera> _cam;
    Ref<IBrakeSource> brakes;
    Vec3 _lastPos = math::kZero;
    float _rotY = -50.f;
    float _tilt = 0.f;
    float _dist = 0.f;
    float _speed = 0.f;  ///< km/h
    CameraShake shake;
};
