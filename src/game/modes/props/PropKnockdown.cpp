/*
 * Keeps a prop's own colliders switched off and a larger trigger box on, until something fast
 * enough enters the box. KnockDown then swaps the two, frees the body and pushes it, and starts
 * ResetAfterDelay, which waits, glides the prop back to the pose stored in OnCreate and swaps them
 * again. The state runs from Idle through Falling and Resetting back to Idle, and OnTriggerEnter
 * reacts in Idle alone, so one knock is finished before the next can begin.
 */
#include "game/modes/props/PropKnockdown.h"

#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "game/vehicle/Vehicle.h"

namespace EnvironmentProps {
namespace {

constexpr float kMinBoundsSqr = 0.0001f;
constexpr float kMinScale = 0.0001f;
constexpr Vec3 kDefaultTrigger{2.f, 2.f, 2.f};
constexpr float kMinPush = 0.01f;        ///< m/s
constexpr float kPushRaise = 0.3f;       ///< m above the contact, so that the prop tips over
constexpr float kMinDuration = 0.0001f;  ///< s

}  // namespace

void PropKnockdown::OnCreate() {
    _rb = Get<RigidBody>();
    _originPos = GetObject().WorldPose();
    // Squared once here so that OnTriggerEnter can compare without a square root; 2 m/s becomes 4.
    // A later change of minTriggerSpeed has no effect on it.
    _minSpeedSqr = minTriggerSpeed * minTriggerSpeed;

    Object* visual = visualRootOverride;
    // Done before the colliders are gathered, so that those of an adopted visual are found among
    // the children too.
    if (visual && visual != &GetObject() && !visual->IsWithin(GetObject())) visual->SetParent(&GetObject());

    Bounds around;
    for (Collider* collider : GetObject().GetAllInChildren<Collider>(Search::IncludeInactive)) {
        around.Encapsulate(collider->GetBounds());
        _solidColliders.emplace_back(collider);
    }
    SetSolid(false);
    // Added after the loop, so the trigger is not in _solidColliders and SetSolid leaves it alone.
    AddDetectionTrigger(around);

    if (!_rb) return Log::Warning("[PropKnockdown] '{}' has no rigid body, so it cannot fall.", GetObject().name);
    _rb->SetKinematic(true);
    _rb->useGravity = true;
    _rb->interpolate = true;
    _rb->continuous = true;
}

void PropKnockdown::AddDetectionTrigger(const Bounds& around) {
    auto& trigger = GetObject().Add<BoxCollider>(kDefaultTrigger);
    trigger.SetTrigger(true);
    _detectionTrigger = trigger;
    // Without colliders there is no box to fit, and the trigger keeps its default size of 2 units
    // a side.
    if (math::SqrLength(around.Size()) <= kMinBoundsSqr) return;

    const Vec3 scale = GetObject().WorldScale();
    const Vec3 size = around.Size();
    const float grow = std::max(detectionBoundsScale, 0.01f);
    trigger.SetCenter(GetObject().InverseTransformPoint(around.Center()));
    // The bounds are in world space but the box size is local, so the scale is divided out: 1 m of
    // width at scale 2 and growth 1.1 gives 0.55, which is 1.1 m in the world. The lower limit
    // prevents a division by zero on a flattened axis.
    trigger.SetSize({size.x / std::max(std::abs(scale.x), kMinScale) * grow,
                     size.y / std::max(std::abs(scale.y), kMinScale) * grow,
                     size.z / std::max(std::abs(scale.z), kMinScale) * grow});
}

void PropKnockdown::SetSolid(bool solid) {
    for (Collider* collider : _solidColliders) {
        if (collider) collider->SetEnabled(solid);
    }
}

void PropKnockdown::OnTriggerEnter(Collider& other) {
    if (_state != State::Idle) return;
    auto* car = other.GetInParent<Durvane::Vehicle>();
    if (requireVehicleComponent && !car) return;

    // If neither the collider nor the car has a body, the velocity stays zero and a positive
    // minimum speed rejects the touch.
    Vec3 velocity(0.f);
    if (const RigidBody* body = other.Body()) {
        velocity = body->Velocity();
    } else if (const RigidBody* carBody = car ? car->getBody() : nullptr) {
        velocity = carBody->Velocity();
    }
    if (math::SqrLength(velocity) < _minSpeedSqr) return;
    KnockDown(velocity, other.ClosestPoint(GetObject().Position()));
}

void PropKnockdown::KnockDown(Vec3 velocity, Vec3 contactPoint) {
    _state = State::Falling;
    if (_detectionTrigger) _detectionTrigger->SetEnabled(false);
    SetSolid(true);
    if (_rb) {
        _rb->SetMass(fallMass);
        _rb->linearDrag = fallLinearDamping;
        _rb->angularDrag = fallAngularDamping;
        // The body must stop being kinematic before the push, since forces do not move a kinematic
        // body.
        _rb->SetKinematic(false);
        _rb->WakeUp();

        // A car that comes down onto the prop does not press it into the ground.
        Vec3 push{velocity.x, std::max(velocity.y, 0.f), velocity.z};
        if (const float length = math::Length(push); length > kMinPush) {
            // The limit applies before the extra share: a car at 40 m/s is cut to 25, and an extra
            // share of 0.2 then makes it 30.
            if (maxImpulse > 0.f && length > maxImpulse) push *= maxImpulse / length;
            push *= std::max(extraImpulseMultiplier, 0.f) + 1.f;
            _rb->AddForceAt(push, contactPoint + math::kUp * kPushRaise, Push::VelocityChange);
        }
    }
    Start(ResetAfterDelay());
}

Routine PropKnockdown::ResetAfterDelay() {
    co_await Seconds(resetDelay);
    _state = State::Resetting;
    Pose start = GetObject().WorldPose();
    if (_rb) {
        _rb->SetVelocity({});
        _rb->SetAngularVelocity({});
        _rb->SetKinematic(true);
        // The glide starts from where the body came to rest, read after it has been stopped.
        start = _rb->GetPose();
    }

    // Keeps the division below from dividing by zero when resetDuration is 0; the glide then takes
    // a single frame.
    const float duration = std::max(resetDuration, kMinDuration);
    for (float t = 0.f; t < duration;) {
        co_await NextFrame();
        t += Time::Delta();
        const float s = math::SmoothStep(0.f, 1.f, std::clamp(t / duration, 0.f, 1.f));
        const Pose pose{start.position + (_originPos.position - start.position) * s,
                        math::Slerp(start.rotation, _originPos.rotation, s)};
        if (_rb)
            _rb->SetPose(pose);
        else
            GetObject().SetPose(pose);
    }

    // Ends on the exact stored pose, on body and object alike, so repeated knocks do not make the
    // prop drift.
    if (_rb) _rb->SetPose(_originPos);
    GetObject().SetPose(_originPos);
    // The colliders go off before the trigger comes back and the state turns Idle last, so a new
    // knock finds the prop fully restored.
    SetSolid(false);
    if (_detectionTrigger) _detectionTrigger->SetEnabled(true);
    _state = State::Idle;
}

}  // namespace EnvironmentProps
