#include "engine/physics/CharacterController.h"

#include "engine/math/Rotation.h"
#include "engine/physics/Colliders.h"

namespace {

constexpr int kSlideIterations = 4;
constexpr float kTinyMove = 1e-5f;  ///< m
/// Cosine below which a face along the way only grazes it.
constexpr float kGrazing = 0.05f;

Vec3 Planar(Vec3 v) {
    return {v.x, 0.f, v.z};
}

}  // namespace

void CharacterController::OnCreate() {
    GetObject().layer = Layer::Character;
    capsule = GetObject().Add<CapsuleCollider>(radius, height, CentreOf(math::kZero));
    capsule->SetTrigger(true);
}

void CharacterController::Move(Vec3 planarVelocity, float dt) {
    if (!(dt > 0.f) || !capsule) return;
    const Vec3 start = GetObject().Position();
    const Vec3 feet = PushedByCars(start, dt);

    const bool wasGrounded = grounded;
    if (!grounded || verticalSpeed > 0.f) verticalSpeed = std::max(verticalSpeed - gravity * dt, -maxFallSpeed);
    const Vec3 walk = Planar(planarVelocity) * dt;
    const Vertical vertical{.rise = std::max(verticalSpeed, 0.f) * dt,
                            .fall = std::max(-verticalSpeed, 0.f) * dt,
                            .snap = wasGrounded && verticalSpeed <= 0.f ? snapDistance : 0.f};

    // Lifted by a step first, the walk passes over kerbs and stairs, and settles again below. In the air it is lifted
    // a little too: a sweep that starts touching the ground would pass through it.
    const float hover = 2.f * skinWidth;
    Stride stride = Walk(feet, walk, wasGrounded ? stepOffset : hover, vertical);
    // A step onto what is too steep to stand on is not taken.
    if (wasGrounded && stride.steep) stride = Walk(feet, walk, hover, vertical);

    grounded = stride.grounded;
    if (grounded || stride.hitCeiling) verticalSpeed = 0.f;
    GetObject().SetPosition(stride.feet);
    velocity = (stride.feet - start) / dt;
}

CharacterController::Stride CharacterController::Walk(Vec3 feet, Vec3 walk, float wantedLift,
                                                      const Vertical& vertical) {
    Stride stride;
    const auto ceiling = Sweep(feet, math::kUp, wantedLift + skinWidth);
    const float lift = ceiling ? std::max(ceiling->distance - skinWidth, 0.f) : wantedLift;
    const float highestFoothold = feet.y + lift;
    feet = Slide(feet + math::kUp * lift, walk, true);
    if (vertical.rise > 0.f) feet = Slide(feet, math::kUp * vertical.rise, false, &stride.hitCeiling);

    const float descent = lift + vertical.fall;
    const auto ground = Sweep(feet, -math::kUp, descent + vertical.snap + skinWidth);
    if (!ground) {
        stride.feet = feet - math::kUp * descent;
        return stride;
    }
    const float drop = std::max(ground->distance - skinWidth, 0.f);
    const bool standable = ground->point.y <= highestFoothold && IsStandable(*ground);
    if (standable && vertical.rise == 0.f) {
        stride.feet = feet - math::kUp * drop;
        stride.grounded = true;
        return stride;
    }
    feet -= math::kUp * std::min(drop, descent);
    if (!standable) {
        stride.steep = true;
        // It slides off, down the face.
        if (drop < descent)
            feet = Slide(feet, math::ProjectOnPlane(-math::kUp * (descent - drop), ground->normal), false);
    }
    stride.feet = feet;
    return stride;
}

void CharacterController::Jump(float speed) {
    if (!grounded) return;
    grounded = false;
    verticalSpeed = speed;
}

void CharacterController::Teleport(const Pose& pose) {
    // It stands upright, whatever the pose leans.
    const Vec3 ahead = math::NormalizeOr(Planar(pose.Forward()), math::kForward);
    GetObject().SetPose({pose.position, math::LookRotation(ahead)});
    velocity = Vec3(0.f);
    verticalSpeed = 0.f;
    grounded = true;
}

std::optional<RayHit> CharacterController::Sweep(Vec3 feet, Vec3 direction, float distance) {
    if (distance <= 0.f) return std::nullopt;
    const Pose from{CentreOf(feet), math::kNoRotation};
    const QueryFilter filter{.layers = solids.Without(Layer::Character)};
    std::optional<RayHit> nearest;
    for (const RayHit& hit : physics::ConvexCastAll(*capsule, from, direction, distance, hits, filter)) {
        // What it touches beside or behind it does not hold it back.
        if (math::Dot(hit.normal, direction) > -kGrazing) continue;
        if (!nearest || hit.distance < nearest->distance) nearest = hit;
    }
    return nearest;
}

Vec3 CharacterController::Slide(Vec3 feet, Vec3 motion, bool flattenWalls, bool* blockedUp) {
    for (int i = 0; i < kSlideIterations; ++i) {
        const float length = math::Length(motion);
        if (length < kTinyMove) break;
        const Vec3 direction = motion / length;
        const auto hit = Sweep(feet, direction, length + skinWidth);
        if (!hit) return feet + motion;

        const float travel = std::max(hit->distance - skinWidth, 0.f);
        feet += direction * travel;
        Vec3 normal = hit->normal;
        if (blockedUp && normal.y < 0.f) *blockedUp = true;
        // A wall stops a walk without lifting it, however it leans.
        if (flattenWalls && !IsWalkable(normal)) normal = math::NormalizeOr(Planar(normal), -direction);
        const Vec3 rest = direction * (length - travel);
        motion = rest - normal * math::Dot(rest, normal);
        if (flattenWalls) motion = Planar(motion) + math::kUp * std::max(motion.y, 0.f);
    }
    return feet;
}

Vec3 CharacterController::PushedByCars(Vec3 feet, float dt) {
    const float reach = height / 2.f + radius;
    const float half = height / 2.f - radius;
    for (Collider* car : physics::OverlapSphere(CentreOf(feet), reach, near, {.layers = pushers})) {
        const RigidBody* body = car->Body();
        const Pose pose = body ? body->GetPose() : car->GetObject().WorldPose();
        // Whatever the car hits, the person ends up beside it, on the side where they stand.
        const Vec3 side = pose.Right() * (math::Dot(feet - pose.position, pose.Right()) < 0.f ? -1.f : 1.f);
        float depth = 0.f;
        Vec3 away{0.f};
        for (const float along : {-half, 0.f, half}) {
            const Vec3 axis = CentreOf(feet) + math::kUp * along;
            const Vec3 out = Planar(axis - car->ClosestPoint(axis));
            const float distance = math::Length(out);
            if (distance >= radius || radius - distance <= depth) continue;
            depth = radius - distance;
            away = distance > kTinyMove ? out / distance : Vec3(0.f);
        }
        if (depth <= 0.f) continue;
        const Vec3 carried = body ? Planar(body->VelocityAt(CentreOf(feet))) * dt : Vec3(0.f);
        feet += away * depth + side * std::max(depth, math::Length(carried)) + carried;
    }
    return feet;
}

bool CharacterController::IsStandable(const RayHit& ground) {
    if (IsWalkable(ground.normal)) return true;
    // The round bottom meets an edge at a slant: the face just inside the edge tells whether it holds.
    constexpr float kProbe = 0.05f;  // m
    const Vec3 inside = ground.point + math::NormalizeOr(Planar(-ground.normal), math::kZero) * kProbe;
    const auto face = physics::Raycast(inside + math::kUp * kProbe, -math::kUp, 2.f * kProbe,
                                       {.layers = solids.Without(Layer::Character)});
    return face && IsWalkable(face->normal);
}

bool CharacterController::IsWalkable(Vec3 normal) const {
    return normal.y >= std::cos(glm::radians(slopeLimit)) - 1e-4f;
}
