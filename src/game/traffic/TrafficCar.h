#pragma once

#include <array>

#include "engine/scene/Component.h"

class LanePath;
class MeshRenderer;
class RigidBody;

/// A computer-driven car. It is a real body that steers itself along its lane, so it can be shoved aside; after a hard
/// hit it skids to a halt and waits with its hazard lights on.
class TrafficCar : public Component {
public:
    static constexpr float kRouteStep = 3.f;  ///< m
    using Route = std::array<Vec3, 28>;

    Ref<MeshRenderer> renderer;
    int brakeLampSlot = 0;
    int blinkerSlot = 0;
    float length = 4.7f;        ///< m
    float acceleration = 2.2f;  ///< m/s²
    float braking = 4.f;        ///< m/s² that it plans with; in an emergency it brakes twice as hard
    float standingGap = 3.f;    ///< m that it leaves to whatever is in its way
    float crashSpeed = 3.f;     ///< m/s of impact from which it gives up

    /// Puts it on a lane, at `pace` times that lane's speed. The lane must outlive the car.
    void Enter(const LanePath& onLane, float atDistance, float pace);

    /// Tells it how many metres of its route are clear, from its middle.
    void SetClearDistance(float metres) { clearDistance = metres; }

    /// Where it is about to drive, from its middle on.
    Route PlanRoute() const;
    float Speed() const { return speed; }  ///< m/s
    bool HasCrashed() const { return crashed; }
    float StandingTime() const { return standingTime; }  ///< s

    void OnCollisionEnter(const Collision& collision) override;

private:
    void OnCreate() override;
    void OnFixedUpdate() override;
    void Drive(float dt);
    void Skid(float dt);
    void SetLamp(int slot, float& shown, float strength);

    Ref<RigidBody> body;
    const LanePath* lane = nullptr;
    float distance = 0.f;
    float speed = 0.f;
    float laneShare = 1.f;
    float clearDistance = 0.f;
    float standingTime = 0.f;
    float brakeGlow = -1.f;
    float blinkerGlow = -1.f;
    bool entering = false;  ///< it takes up its speed once it knows what lies ahead
    bool crashed = false;
};
