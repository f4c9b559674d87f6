#pragma once

#include "engine/math/Curve.h"
#include "net/rooms/View.h"

class RigidBody;
namespace Durvane {
class Vehicle;
}

/// Keeps a car of a room in step. Its owner streams the driver's inputs and the body's state; everywhere else the car
/// is simulated from those inputs and pulled towards a dead-reckoned pose. In a room it runs the car's input stage,
/// which then reads no device by itself; outside one it switches itself off.
class NetworkSync : public Component, public rooms::Observed {
public:
    struct InputState {
        float engine = 0.f;
        float brake = 0.f;
        float steer = 0.f;
        float clutch = 0.f;
        int gearbox = 0;
        bool handbrake = false;
    };

    struct State {
        Vec3 pos{0.f};
        Quat rot{1.f, 0.f, 0.f, 0.f};
        Vec3 vel{0.f};    ///< m/s
        Vec3 avel{0.f};   ///< rad/s
        double time = 0;  ///< s on the sender's smoothed room clock
    };

    Ref<Durvane::Vehicle> Vehicle;
    Curve LocationErrorCurve;                ///< share corrected in a step, over metres of error
    Curve RotationErrorCurve;                ///< the same over degrees
    Curve CollisionBlendingCurve;            ///< share of the error that counts, over seconds since a collision
    float MinCollisionBlendingSpeed = 15.f;  ///< km/h

    double getTime() const { return mTime; }
    RigidBody* getBody() const { return mBody; }
    const InputState& getLastInput() const { return mLastInput; }

    void SetInputFromMobile(float engine, float brake, float steer, float clutch, int gear, bool handbrake);
    void setLastInput(const InputState& input) { mLastInput = input; }

    /// `lag` is the snapshot's age in seconds. False, and nothing changes, for one that is stale or absurd.
    bool setLastSnap(const State& snapshot, float lag);

    /// Moves the extrapolation on by `dt` seconds.
    Pose getDeadReckoning(float dt);

    /// Rights the car where it stands.
    void resetVehicle();

    void WriteStream(rooms::Values& stream) override;
    void ReadStream(rooms::ValueReader& stream, rooms::Player& sender) override;
    void OnCollisionEnter(const Collision& collision) override;
    int Priority() const override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFixedUpdate() override;

    void ApplyLastInput();
    void RestartExtrapolation(const Pose& pose);
    void CorrectPose(const Pose& target, float dt);

    Ref<rooms::View> view;
    Ref<RigidBody> mBody;
    InputState mLastInput;
    State mLastSnap;
    double mTime = 0;        ///< s
    float mExtraTime = 0.f;  ///< s since the last snapshot
    Pose mExtra;             ///< where this extrapolation began
    Pose mExtraJ;            ///< the snapshot, projected over its lag
    Pose mLast;              ///< the last dead-reckoned pose
    Vec3 mV0{0.f};
    Vec3 mAcc{0.f};
    Vec3 mLastAcc{0.f};
    Vec3 mLastV0{0.f};
    float mCollisionTime = 1.f;       ///< s
    float mCollisionErrorTime = 1.f;  ///< s
};
