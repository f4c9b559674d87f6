/*
 * Keeps a scene object and its Bullet body in step, in both directions. FollowObject notices moves
 * made in the scene by their pose version and teleports the body, while AfterStep brings the
 * result of a step back through Show. `pose` is the simulated state; `shown` is what the object
 * was last given, which may be interpolated. Setters of mass properties call Invalidate, and their
 * getters and the pushes call Prepare first, so that they work on current values. BeforeStep and
 * AfterStep must enclose the simulation step.
 */
#include "engine/physics/RigidBody.h"

#include "engine/math/Rotation.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/PhysicsWorld.h"

using physics::FromBullet;
using physics::PhysicsWorld;
using physics::ToBullet;

namespace {

// Bullet takes a mass of 0 as immovable and a moment of 0 as an axis that cannot turn, so both are
// kept above it.
constexpr float kMinMass = 1e-4f;
constexpr float kMinInertia = 1e-6f;
constexpr float kSleepSpeed = 0.1f;  ///< m/s and rad/s

bool IsFinite(const Pose& pose) {
    return math::IsFinite(pose.position) && math::IsFinite(pose.rotation);
}

bool IsInstant(Push push) {
    return push == Push::Impulse || push == Push::VelocityChange;
}

bool IgnoresMass(Push push) {
    return push == Push::Acceleration || push == Push::VelocityChange;
}

/// The box that a solid collider fills, in its body's axes.
Bounds LocalBounds(const Collider& collider) {
    const physics::ColliderProxy& proxy = collider.Proxy();
    return physics::BoundsOf(*proxy.shape, ToBullet(proxy.placement.pose));
}

float Volume(const Bounds& box) {
    const Vec3 size = box.Size();
    return size.x * size.y * size.z;
}

/// For each axis, the sum of the squares along the other two.
Vec3 SquaresAround(Vec3 v) {
    return Vec3(math::SqrLength(v)) - v * v;
}

}  // namespace

RigidBody::RigidBody(float mass)
    : shape(std::make_unique<btCompoundShape>(/*enableDynamicAabbTree=*/false)),
      simulated(std::make_unique<btRigidBody>(1.f, nullptr, shape.get())),
      mass(std::max(kMinMass, mass)) {
    simulated->setFlags(BT_DISABLE_WORLD_GRAVITY);
    simulated->setSleepingThresholds(kSleepSpeed, kSleepSpeed);
}

RigidBody::~RigidBody() = default;

void RigidBody::OnEnable() {
    shownVersion = GetObject().PoseVersion();
    shown = GetObject().WorldPose();
    Teleport(shown);
    PhysicsWorld::Get().Add(*this);
    RequeueColliders();
}

void RigidBody::OnDisable() {
    // A move made in the scene since the last check is taken over first, or Show would overwrite
    // it with the old pose.
    FollowObject();
    if (!settled) Show(pose);
    PhysicsWorld::Get().Remove(*this);
}

void RigidBody::RequeueColliders() {
    for (Collider* collider : GetObject().GetAllInChildren<Collider>()) {
        if (collider->IsActiveAndEnabled()) PhysicsWorld::Get().Queue(*collider);
    }
}

void RigidBody::Invalidate() {
    if (IsActiveAndEnabled()) PhysicsWorld::Get().Invalidate(*this);
}

void RigidBody::Prepare() const {
    if (!IsActiveAndEnabled()) return;
    // Catching up with the scene changes nothing that a caller can see.
    const_cast<RigidBody*>(this)->FollowObject();
    PhysicsWorld::Get().Flush();
}

void RigidBody::SetMass(float kilograms) {
    mass = std::max(kMinMass, kilograms);
    Invalidate();
}

Vec3 RigidBody::CenterOfMass() const {
    Prepare();
    return fixedCenterOfMass.value_or(centerOfMass);
}

Vec3 RigidBody::Inertia() const {
    Prepare();
    return fixedInertia.value_or(inertia);
}

void RigidBody::SetCenterOfMass(Vec3 local) {
    fixedCenterOfMass = local;
    Invalidate();
}

void RigidBody::SetInertia(Vec3 moments) {
    fixedInertia = glm::max(moments, kMinInertia);
    Invalidate();
}

Vec3 RigidBody::WorldCenterOfMass() const {
    Prepare();
    return FromBullet(simulated->getCenterOfMassPosition());
}

void RigidBody::SetKinematic(bool on) {
    if (std::exchange(kinematic, on) == on) return;
    simulated->setLinearVelocity(ToBullet(math::kZero));
    simulated->setAngularVelocity(ToBullet(math::kZero));
    simulated->clearForces();
    Invalidate();
}

void RigidBody::SetDetectCollisions(bool on) {
    if (std::exchange(detectCollisions, on) != on && IsActiveAndEnabled()) RequeueColliders();
}

const Pose& RigidBody::GetPose() const {
    auto& self = const_cast<RigidBody&>(*this);
    if (IsActiveAndEnabled()) {
        self.FollowObject();
    } else {
        self.pose = GetObject().WorldPose();
    }
    return pose;
}

void RigidBody::SetPose(const Pose& target) {
    if (!IsFinite(target))
        return Log::Error("[RigidBody] \"{}\" was given a pose that is not finite.", GetObject().name);
    Teleport({target.position, math::Normalize(target.rotation)});
    Show(pose);
}

void RigidBody::Move(const Pose& target) {
    if (!IsActiveAndEnabled() || !IsFinite(target)) return SetPose(target);
    // Unlike Teleport, this leaves Bullet's interpolation transform and `stepEnd` behind.
    // BeforeStep reads a kinematic body's speed from that gap, and AfterStep then gives the object
    // its new pose.
    PlaceSimulated({target.position, math::Normalize(target.rotation)});
    settled = false;
    WakeUp();
}

Vec3 RigidBody::Velocity() const {
    return kinematic ? math::kZero : FromBullet(simulated->getLinearVelocity());
}

Vec3 RigidBody::AngularVelocity() const {
    return kinematic ? math::kZero : FromBullet(simulated->getAngularVelocity());
}

Vec3 RigidBody::VelocityAt(Vec3 point) const {
    return Velocity() + math::Cross(AngularVelocity(), point - WorldCenterOfMass());
}

bool RigidBody::Accepts(Vec3 value) {
    if (!math::IsFinite(value)) {
        Log::Error("[RigidBody] \"{}\" was given a force or velocity that is not finite.", GetObject().name);
        return false;
    }
    // Kinematic bodies drop the value without a message. For others a zero is applied but wakes
    // nothing by itself, which suits Sleep.
    if (kinematic) return false;
    Prepare();
    if (value != math::kZero) WakeUp();
    return true;
}

void RigidBody::SetVelocity(Vec3 velocity) {
    if (Accepts(velocity)) simulated->setLinearVelocity(ToBullet(velocity));
}

void RigidBody::SetAngularVelocity(Vec3 velocity) {
    if (Accepts(velocity)) simulated->setAngularVelocity(ToBullet(velocity));
}

void RigidBody::AddForce(Vec3 force, Push push) {
    if (!Accepts(force)) return;
    const btVector3 scaled = ToBullet(IgnoresMass(push) ? force * mass : force);
    if (IsInstant(push)) {
        simulated->setLinearVelocity(simulated->getLinearVelocity() + scaled / mass);
    } else {
        simulated->applyCentralForce(scaled);
    }
}

void RigidBody::AddForceAt(Vec3 force, Vec3 point, Push push) {
    // Mass is multiplied in here and the push passed on as its plain kind, or AddTorque would
    // scale by inertia as well. An Acceleration of 2 on 3 kg becomes 6 N, and with a lever of 0.5
    // m at right angles, 3 N m.
    const Vec3 scaled = IgnoresMass(push) ? force * mass : force;
    const Vec3 torque = math::Cross(point - WorldCenterOfMass(), scaled);
    const Push plain = IsInstant(push) ? Push::Impulse : Push::Force;
    AddForce(scaled, plain);
    AddTorque(torque, plain);
}

void RigidBody::AddTorque(Vec3 torque, Push push) {
    if (!Accepts(torque)) return;
    // `inertia` holds one moment for each of the body's own axes, so the torque is turned into
    // those axes, scaled, and turned back.
    if (IgnoresMass(push)) torque = pose.TransformDirection(inertia * pose.InverseTransformDirection(torque));
    if (IsInstant(push)) {
        simulated->applyTorqueImpulse(ToBullet(torque));
    } else {
        simulated->applyTorque(ToBullet(torque));
    }
}

bool RigidBody::IsSleeping() const {
    return !simulated->isActive();
}

void RigidBody::Sleep() {
    SetVelocity(math::kZero);
    SetAngularVelocity(math::kZero);
    simulated->clearForces();
    simulated->forceActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() {
    simulated->forceActivationState(ACTIVE_TAG);
    simulated->setDeactivationTime(0.f);
}

void RigidBody::Rebuild() {
    ComputeMassProperties();
    // Solids first, so that a child shape's index is also its collider's.
    std::ranges::stable_partition(colliders, [](const Collider* collider) { return !collider->IsTrigger(); });
    for (const Collider* collider : colliders) {
        // After the partition only triggers follow the first one. With detection off no child
        // shape is added, yet the solids have already counted towards the mass properties.
        if (collider->IsTrigger() || !detectCollisions) break;
        const physics::ColliderProxy& proxy = collider->Proxy();
        shape->addChildShape(ToBullet(Pose{-centerOfMass} * proxy.placement.pose), proxy.shape.get());
    }
    simulated->setUserPointer(this);
    simulated->setMassProps(kinematic ? 0.f : mass, ToBullet(kinematic ? math::kZero : inertia));
    // Must follow setMassProps, which marks a body of mass 0 as static; this overwrites that mark.
    // PlaceSimulated comes later still, because it derives the world inertia from the new moments.
    simulated->setCollisionFlags(kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0);
    PlaceSimulated(pose);
    simulated->setInterpolationWorldTransform(simulated->getWorldTransform());
    stale = false;
}

/// Each solid counts as a box of even density. That is exact for boxes, and near enough for a game's other shapes.
void RigidBody::ComputeMassProperties() {
    // Moments are summed around the body's origin and then shifted to the centroid. Take two unit
    // cubes centred at x = 0 and x = 2, 6 kg in all: the centroid is x = 1, the mean y moment per
    // kilogram is 1/6 + 4/2 = 13/6, less 1 for the shift is 7/6, so 7 kg m². Without any volume
    // the centroid is the origin and each moment equals the mass.
    float volume = 0.f;
    Vec3 moment = math::kZero;
    Vec3 spread = math::kZero;
    for (const Collider* collider : colliders) {
        if (collider->IsTrigger()) continue;
        const Bounds box = LocalBounds(*collider);
        volume += Volume(box);
        moment += Volume(box) * box.Center();
        spread += Volume(box) * (SquaresAround(box.Size()) / 12.f + SquaresAround(box.Center()));
    }
    const Vec3 centroid = volume > 0.f ? moment / volume : math::kZero;
    const Vec3 perKilogram = volume > 0.f ? spread / volume - SquaresAround(centroid) : math::kOne;
    centerOfMass = fixedCenterOfMass.value_or(centroid);
    inertia = fixedInertia.value_or(glm::max(mass * perKilogram, kMinInertia));
}

void RigidBody::FollowObject() {
    const Object& object = GetObject();
    if (object.PoseVersion() == shownVersion) return;
    shownVersion = object.PoseVersion();
    const Pose now = object.WorldPose();
    // Say the object is shown at x = 1.5 while `pose` is at 2. If code only turns it, the position
    // still equals `shown`, and the body keeps x = 2.
    if (now == shown) return;
    // What was left alone may be an interpolated value, which must not reach the simulation.
    SetPose({now.position == shown.position ? pose.position : now.position,
             now.rotation == shown.rotation ? pose.rotation : now.rotation});
}

void RigidBody::Teleport(const Pose& target) {
    PlaceSimulated(target);
    simulated->setInterpolationWorldTransform(simulated->getWorldTransform());
    // With both ends equal there is no gap to interpolate across, and the line before keeps a
    // kinematic body from gaining speed by the jump.
    stepStart = stepEnd = target;
    WakeUp();
}

void RigidBody::PlaceSimulated(const Pose& target) {
    pose = target;
    // Bullet's origin is the centre of mass, not the object's. Unrotated at x = 10 with its centre
    // of mass at x = 1, the body is placed at 11, and AfterStep takes the 1 off again.
    simulated->setWorldTransform(ToBullet(pose * Pose{centerOfMass}));
    simulated->updateInertiaTensor();
    for (Collider* collider : colliders) PhysicsWorld::Get().MoveProxy(*collider);
}

void RigidBody::Show(const Pose& visible) {
    Object& object = GetObject();
    object.SetPose(visible);
    // Read back rather than copied from `visible`, so that rounding in the scene tree is not
    // mistaken for a teleport later.
    shown = object.WorldPose();
    shownVersion = object.PoseVersion();
    settled = visible == pose;
}

void RigidBody::BeforeStep(float dt) {
    if (kinematic) {
        // The gap that Move left is this step's travel: 0.1 m in 0.02 s gives 5 m/s. Contacts
        // report this value, since Velocity() is zero for kinematic bodies.
        const Vec3 travelled = FromBullet(simulated->getWorldTransform().getOrigin() -
                                          simulated->getInterpolationWorldTransform().getOrigin());
        velocityBeforeStep = travelled / dt;
        return;
    }
    velocityBeforeStep = Velocity();
    if (IsSleeping()) return;
    if (useGravity) simulated->applyCentralForce(ToBullet(physics::kGravity * mass));
    // The factor stops at 0, or strong drag would reverse the motion: 60 per second over 0.02 s
    // would give -0.2.
    const Vec3 spin = AngularVelocity() * std::max(1.f - angularDrag * dt, 0.f);
    simulated->setLinearVelocity(ToBullet(Velocity() * std::max(1.f - linearDrag * dt, 0.f)));
    simulated->setAngularVelocity(ToBullet(math::ClampLength(spin, maxAngularSpeed)));
}

void RigidBody::AfterStep() {
    if (kinematic) {
        // At rest until it is moved again, so that it wakes nothing and costs nothing.
        simulated->setLinearVelocity(ToBullet(math::kZero));
        simulated->setAngularVelocity(ToBullet(math::kZero));
        simulated->forceActivationState(ISLAND_SLEEPING);
    } else if (!IsSleeping()) {
        pose = FromBullet(simulated->getWorldTransform()) * Pose{-centerOfMass};
        for (Collider* collider : colliders) PhysicsWorld::Get().MoveProxy(*collider);
        settled = false;
    }
    // Done for resting bodies too, so that both ends meet one step after the last movement and
    // interpolation comes to rest on `pose`.
    stepStart = std::exchange(stepEnd, pose);
    if (!settled) Show(pose);
}
