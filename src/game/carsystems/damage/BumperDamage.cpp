/*
 * Animates a bumper's damage in the car's local space and takes the bumper off when a hit is hard
 * enough. ReceiveHit sorts hits by force: below the detach threshold they kick the wobble, and
 * from the bend threshold up they also turn the target rotation. OnUpdate eases the rotation to
 * that target, steps the spring that shifts the position, and adds rattle kicks while bent.
 * Detaching runs as a routine, either with a rigid body or as a scripted fall, so Repair and
 * LoadState stop routines before they restore anything.
 */
#include "game/carsystems/damage/BumperDamage.h"

#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

namespace {

/// The spring is stiff: a longer slice than this lets it gain energy and run away.
constexpr float kLongestSpringSlice = 0.05f;  ///< s
constexpr float kRestThreshold = 0.0001f;
constexpr float kFallSeconds = 3.f;
constexpr float kGravity = 9.8f;            ///< m/s²
constexpr Vec3 kFallSpin{80.f, 40.f, 0.f};  ///< degrees a second

Vec3 NormalizedOrZero(Vec3 vector) {
    const float length = math::Length(vector);
    // A near-zero vector would blow up in the division. StepWobble recognises the zero result and
    // falls back to an axis chosen by side.
    return length > 1e-5f ? vector / length : Vec3(0.f);
}

float Positive(float degrees) {
    return math::Repeat(degrees, 360.f);
}

}  // namespace

void BumperDamage::ReceiveHit(float normalisedForce, float lateralBias, float verticalBias, Vec3 impactLocalDir,
                              bool applyPhysics) {
    // The detaching state counts too: another hard hit during the delay would start a second
    // detach routine.
    if (isDetached || isDetaching || !damageData) return;
    // The impact points into the car, so its negative points outwards. For a unit direction the
    // random part, at most 0.15 long, tilts the axis by less than 9 degrees.
    wobbleAxis = NormalizedOrZero(Random::Shared().InsideUnitSphere() * 0.15f - impactLocalDir);
    if (normalisedForce >= damageData->bumperDetachThreshold) {
        if (applyPhysics) {
            Start(DetachWithPhysics(impactLocalDir));
        } else {
            DetachVisual();
        }
        return;
    }
    TriggerWobble(damageData->wobbleKickScale * normalisedForce);
    if (revealedDetailsObject && !revealedDetailsObject->IsActiveSelf()) revealedDetailsObject->SetActive(true);
    if (normalisedForce >= damageData->bumperBendThreshold) Bend(normalisedForce, lateralBias, verticalBias);
}

void BumperDamage::Bend(float normalisedForce, float lateralBias, float verticalBias) {
    if (!damageData) return;
    isBent = true;
    const Vec3 euler = math::ToEuler(targetLocalRotation);
    const float yaw = Random::Shared().Range(-damageData->bumperMaxYawAngle, damageData->bumperMaxYawAngle);
    // Starts from the target, not the present pose, so hits add up even while an earlier bend is
    // still easing in. The biases already scale with force, so tilt and lean grow with its square:
    // with a maximum tilt of 10 degrees and the full bias, force 0.8 gives 6.4 degrees and force
    // 0.4 gives 1.6.
    targetLocalRotation =
        math::Euler(Positive(euler.x) - damageData->bumperMaxTiltAngle * verticalBias * normalisedForce,
                    Positive(euler.y) + yaw * normalisedForce,
                    Positive(euler.z) - damageData->bumperMaxLeanAngle * lateralBias * normalisedForce);
    animating = true;
}

void BumperDamage::DetachVisual() {
    if (isDetached || isDetaching) return;
    isDetached = true;
    animating = false;
    SetActive(revealedDetailsObject, true);
    GetObject().SetParent(nullptr, Keep::WorldPose);
    SetOwnColliderEnabled(false);
    Start(Fall());
}

void BumperDamage::Repair() {
    // A detach routine still in its delay would otherwise resume and pull off the repaired bumper.
    StopRoutines();
    isBent = isDetached = isDetaching = animating = false;
    wobbleDisplacement = wobbleVelocity = vibrateTimer = 0.f;
    GetObject().SetActive(true);
    // Comes before the pose is set, because the stored pose is relative to the original parent.
    Reattach();
    GetObject().SetLocalPose({originalLocalPosition, originalLocalRotation});
    targetLocalRotation = originalLocalRotation;
    RemoveAddedPhysics();
    SetOwnColliderEnabled(true);
    SetActive(revealedDetailsObject, false);
}

// A bumper saved as detached is put back under the car and hidden, without replaying the fall, so
// Repair only has to show it. The target equals the loaded rotation, so no bend animation starts.
void BumperDamage::LoadState(bool detached, bool bent, const Quat& rotation, const Vec3& localPositionRelativeToCar) {
    StopRoutines();
    Reattach();
    RemoveAddedPhysics();
    isDetached = detached;
    isBent = bent;
    animating = isDetaching = false;
    wobbleDisplacement = wobbleVelocity = vibrateTimer = 0.f;
    GetObject().SetLocalPose({localPositionRelativeToCar, rotation});
    targetLocalRotation = rotation;
    SetOwnColliderEnabled(!detached);
    SetActive(revealedDetailsObject, detached);
    GetObject().SetActive(!detached);
}

Quat BumperDamage::GetLocalRotationForSave() const {
    // A detached bumper has no parent, so its local rotation would be its rotation in the world;
    // the mounted one is returned instead.
    return isDetached ? originalLocalRotation : GetObject().LocalRotation();
}

/// At creation rather than at start: a buffered knock or repair from the room can come in between.
void BumperDamage::OnCreate() {
    originalParent = GetObject().Parent();
    originalLocalPosition = GetObject().LocalPosition();
    originalLocalRotation = targetLocalRotation = GetObject().LocalRotation();
    ownCollider = Get<Collider>();
}

void BumperDamage::OnUpdate() {
    // From here on the body or the fall moves the bumper, and the spring would drag it back to its
    // mounted position.
    if (isDetached) return;
    const float dt = Time::Delta();
    if (dt <= 0.f) return;
    if (animating) AnimateBend(dt);
    // A frame of 0.12 s runs as slices of 0.05, 0.05 and 0.02.
    for (float left = dt; left > 0.f; left -= kLongestSpringSlice) StepWobble(std::min(left, kLongestSpringSlice));
    Rattle(dt);
}

void BumperDamage::AnimateBend(float dt) {
    Object& bumper = GetObject();
    const Quat rotation =
        math::Slerp(bumper.LocalRotation(), targetLocalRotation, dt * damageData->bumperBendAnimSpeed);
    bumper.SetLocalRotation(rotation);
    // A quaternion and its negative are the same rotation, hence the absolute value. Easing by a
    // fraction of the remaining angle may never quite arrive, so a close pose is snapped to the
    // target.
    const bool there = std::abs(glm::dot(rotation, targetLocalRotation)) > 0.999999f ||
                       math::Angle(rotation, targetLocalRotation) < 0.1f;
    if (!there) return;
    bumper.SetLocalRotation(targetLocalRotation);
    animating = false;
    if (damageData) wobbleVelocity += damageData->wobbleKickScale * 0.5f;
}

void BumperDamage::StepWobble(float dt) {
    if (!damageData || (math::Approximately(wobbleDisplacement, 0.f) && math::Approximately(wobbleVelocity, 0.f))) {
        return;
    }
    // Velocity is updated first and the displacement then uses the new value, which keeps the
    // spring steadier than the other order. With stiffness 200, damping 8, displacement 0.02, no
    // velocity and a step of 0.01, velocity becomes -0.04 and displacement 0.0196.
    wobbleVelocity +=
        dt * (-damageData->wobbleStiffness * wobbleDisplacement - damageData->wobbleDamping * wobbleVelocity);
    wobbleDisplacement = std::clamp(wobbleDisplacement + wobbleVelocity * dt, -damageData->maxWobbleDisplacement,
                                    damageData->maxWobbleDisplacement);
    // Snaps tiny leftovers to the mounted position so that later frames can return early. A bent
    // bumper is left out because the rattle keeps kicking it.
    if (!isBent && std::abs(wobbleDisplacement) < kRestThreshold && std::abs(wobbleVelocity) < kRestThreshold) {
        wobbleDisplacement = wobbleVelocity = 0.f;
        GetObject().SetLocalPosition(originalLocalPosition);
        return;
    }
    Vec3 axis = wobbleAxis;
    if (math::Dot(axis, axis) < 1e-10f) axis = side == BumperSide::Front ? math::kForward : -math::kForward;
    GetObject().SetLocalPosition(originalLocalPosition + axis * wobbleDisplacement);
}

void BumperDamage::Rattle(float dt) {
    if (!isBent || isDetaching) return;
    vibrateTimer += dt;
    if (vibrateTimer < VibrateKickInterval) return;
    vibrateTimer = 0.f;
    // A random sign keeps the kicks from pushing the bumper steadily one way.
    wobbleVelocity += Random::Shared().Value() > 0.5f ? VibrateKickStrength : -VibrateKickStrength;
}

void BumperDamage::Reattach() {
    Object& bumper = GetObject();
    if (originalParent && bumper.Parent() != originalParent.Get()) bumper.SetParent(originalParent, Keep::LocalPose);
}

void BumperDamage::RemoveAddedPhysics() {
    if (addedBody) addedBody->Destroy();
    if (detachedCollider) detachedCollider->Destroy();
    addedBody = {};
    detachedCollider = {};
}

void BumperDamage::SetOwnColliderEnabled(bool on) {
    if (ownCollider) ownCollider->SetEnabled(on);
}

Routine BumperDamage::DetachWithPhysics(Vec3 impactLocalDir) {
    animating = false;
    isDetaching = true;
    wobbleVelocity += damageData->preDetachWobbleKick;
    // The bumper is still attached during the wait and OnUpdate keeps running, so the kick above
    // shows as a shake before it comes off.
    co_await Seconds(damageData->preDetachDelay);

    isDetached = true;
    isDetaching = false;
    Object& bumper = GetObject();
    SetActive(revealedDetailsObject, true);
    bumper.SetParent(nullptr, Keep::WorldPose);
    SetOwnColliderEnabled(false);
    if (const auto* renderer = Get<MeshRenderer>(); renderer && renderer->mesh) {
        // The hull stands in for the mounted collider, which is only disabled so that Repair can
        // enable it again.
        detachedCollider = &bumper.Add<ConvexCollider>(renderer->mesh->Positions());
    }
    RigidBody& body = bumper.Add<RigidBody>(damageData->detachedBumperMass);
    body.linearDrag = 0.3f;
    body.angularDrag = 0.2f;
    body.interpolate = true;
    addedBody = body;

    // Negated to point away from the car. The upward part lifts a level push of length 1 by about
    // 22 degrees.
    const Vec3 push = NormalizedOrZero(bumper.TransformDirection(-impactLocalDir) + math::kUp * 0.4f);
    body.AddForce(push * damageData->detachLinearImpulse, Push::Impulse);
    Random& random = Random::Shared();
    const Vec3 spin = NormalizedOrZero({random.Range(-1.f, 1.f), random.Range(-0.5f, 0.5f), random.Range(-1.f, 1.f)});
    body.AddTorque(spin * damageData->detachAngularImpulse, Push::Impulse);
    // Raised last, when the body exists and has its impulses. DetachVisual does not raise it.
    OnDetached.Raise();
}

Routine BumperDamage::Fall() {
    float speed = 0.f;
    for (float time = 0.f; time < kFallSeconds; time += Time::Delta()) {
        const float dt = Time::Delta();
        speed -= kGravity * dt;
        Object& bumper = GetObject();
        bumper.SetPosition(bumper.Position() + math::kUp * speed * dt);
        // Multiplied on the right, so the bumper spins about its own axes.
        bumper.SetRotation(bumper.Rotation() * math::Euler(kFallSpin * dt));
        co_await NextFrame();
    }
}
