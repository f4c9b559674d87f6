/*
 * Finds the ground under the wheel once a fixed step and turns the hit into load and spring force.
 * `updateGround` stores the hub's pose and the wheel's axes, measures the speed over the ground,
 * casts rays or a shape, and passes the average normal to the spring. Both casts feed `countHit`,
 * which leaves the nearest hit in `mRayHit`; the suspension length comes from that hit's distance.
 * At a crawl `holdOnSlope` then reshapes the force.
 */
#include <array>

#include "engine/math/Rotation.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/Wheel.h"

namespace Durvane {
namespace {

constexpr size_t kHitBufferSize = 16;
/// A swept wheel ignores surfaces whose normal points further away from its hub than this.
constexpr float kFacingAway = -0.1f;
// The tilt is capped because its tangent grows without bound towards 90 degrees; at 80 it is about
// 5.7.
constexpr float kSteepestHold = 80.f;  ///< degrees
constexpr float kMillimetres = 1000.f;

/// Spreads `count` values evenly over -half..half; a single one lies in the middle.
float Spread(float half, int index, int count) {
    return count < 2 ? 0.f : half * (2.f * static_cast<float>(index) / static_cast<float>(count - 1) - 1.f);
}

}  // namespace

void Wheel::updateGround(float dt) {
    const Quat steer = steerRotation();
    hub = hubPose();
    right = steer * hub.Right();
    forward = steer * hub.Forward();
    // Runs before the cast, so the ground it measures against comes from an earlier step's hit.
    updateLocalVelocity(steer);

    const QueryFilter filter{mVehicle->mRaycastLayer, !mVehicle->mIgnoreTriggers, mBody};
    const bool byRays = mVehicle->mCastType == Vehicle::CastType::RAY;
    const GroundHits hits = byRays ? castRays(filter) : castShape(filter);
    mHasContact = hits.count > 0;
    if (!mHasContact) {
        mCurrentLoad = 0.f;
        mSpringForce = math::kZero;
        // A wheel in the air hangs at full extension, and on landing the damper counts from there.
        mCompressedLength = mLastCompressLength = getSuspensionTotalLength();
        return;
    }

    Vec3 normal = hits.normalSum / static_cast<float>(hits.count);
    // A swept shape also touches kerbs with its flank, which must not push the car sideways.
    if (!byRays) normal = math::Normalize(math::ProjectOnPlane(normal, hub.rotation * steer * math::kRight));
    updateSuspension(normal, dt);
    if (mVehicle->mStickyTireState < 1.f) holdOnSlope();
}

void Wheel::updateLocalVelocity(Quat steer) {
    mGroundVelocity = mBody->VelocityAt(hub.position);
    const RigidBody* ground = mVehicle->mDetectGround ? mRayHit.Body() : nullptr;
    if (ground) mGroundVelocity -= ground->VelocityAt(mRayHit.point);
    mLocalVelocity = math::Inverse(steer) * hub.InverseTransformDirection(mGroundVelocity);
}

int Wheel::fanSize() const {
    if (mVehicle->mLateralRays >= 2 && mWidth < 0.f) return 0;
    return std::max(mVehicle->mRays, 1) * std::max(mVehicle->mLateralRays, 1);
}

// Numbers the rays row by row: `index % rays` picks the angle and `index / rays` the place across
// the width. A radius of 0.25 and a travel of 0.2 spread the angles over about 51 degrees either
// way, from back to front.
Ray Wheel::fanRay(const Pose& hubNow, int index) const {
    const int rays = std::max(mVehicle->mRays, 1);
    Ray ray{hubNow.position, -hubNow.Up()};
    if (rays >= 2) {
        const float angle =
            Spread(math::kPi / 2.f - std::atan2(getSuspensionTotalLength(), mRadius), index % rays, rays);
        ray.direction = hubNow.rotation * steerRotation() * Vec3(0.f, -std::cos(angle), std::sin(angle));
    }
    if (mVehicle->mLateralRays >= 2) {
        const Vec3 across = mWheelTransform ? mWheelTransform->Right() : hubNow.Right();
        ray.origin += across * Spread(mWidth / 2.f, index / rays, mVehicle->mLateralRays);
    }
    ray.origin -= ray.direction * mCastOffset;
    return ray;
}

Wheel::GroundHits Wheel::castRays(const QueryFilter& filter) {
    GroundHits hits;
    for (int index = 0, count = fanSize(); index < count; ++index) {
        const Ray ray = fanRay(hub, index);
        const auto hit = physics::Raycast(ray.origin, ray.direction, castLength(), filter);
        if (!hit) continue;
        countHit(*hit, hits);
        if (mVehicle->reportOffroad) mVehicle->reportOffroad(hit->collider->GetLayer() != Layer::Road);
    }
    if (hits.count == 0) mRayHit = {};
    return hits;
}

Wheel::GroundHits Wheel::castShape(const QueryFilter& filter) {
    const Vec3 up = hub.Up();
    // Starting a radius higher makes the sweep's distance match that of a straight ray: both are
    // radius, offset and suspension length together, which `updateSuspension` relies on.
    const Vec3 start = hub.position + up * (mRadius + mCastOffset);
    std::array<RayHit, kHitBufferSize> buffer;
    std::span<RayHit> found;
    if (mVehicle->mCastType == Vehicle::CastType::SPHERE) {
        found = physics::SphereCastAll(start, mRadius, -up, castLength(), buffer, filter);
    } else if (const Collider* shape = mCastBody ? mCastBody->Get<Collider>() : nullptr) {
        // The mesh has its axis along y: the first turn lays it level, and the second, with its
        // extra 90 degrees, points it across the car.
        const Quat upright = math::AngleAxis(mToeAngle + mCurrentSteer + 90.f, up) * math::AngleAxis(90.f, hub.Right());
        found = physics::ConvexCastAll(*shape, {start, upright * mBody->Rotation()}, -up, castLength(), buffer, filter);
    }

    GroundHits hits;
    for (const RayHit& hit : found) {
        if (math::Dot(hit.normal, up) >= kFacingAway) countHit(hit, hits);
    }
    return hits;
}

void Wheel::countHit(const RayHit& hit, GroundHits& hits) {
    if (hits.count == 0 || hit.distance < mRayHit.distance) mRayHit = hit;
    hits.normalSum += hit.normal;
    ++hits.count;
}

// With a travel of 0.2 m, a radius of 0.25 and no offset, a distance of 0.35 gives a length of
// 0.1, a ratio of 0.5 and, at 20 N/mm without preload, a load of 2000 N.
void Wheel::updateSuspension(Vec3 normal, float dt) {
    const float travel = getSuspensionTotalLength();
    mCompressedLength = std::min(mRayHit.distance - mRadius - mCastOffset, travel);
    const float extension = mCompressedLength - std::exchange(mLastCompressLength, mCompressedLength);

    const float compression = travel - mCompressedLength;
    if (travel != 0.f) mCompressRatio = math::Clamp01(compression / travel);
    const float preload = compression != 0.f ? mSuspensionPreload : 0.f;
    mCurrentLoad = mSpringCoeff * mSuspensionSpring * (compression + preload) * kMillimetres;

    // Closing by 1 mm in 0.02 s at 1000 N s/m makes the damping -50 N, so the push grows by 50. A
    // fast rebound can turn the push negative, which pulls the car down; that is let through only
    // with `mRelaxationDownforce`.
    const float damping = extension / dt * (extension < 0.f ? mCompressionDamper : mRelaxationDamper);
    const float push = mCurrentLoad - damping;
    mSpringForce = push < 0.f && !mVehicle->mRelaxationDownforce ? math::kZero : normal * push;
}

/// A slow car keeps its support on a slope but loses the push downhill: sideways always, lengthways when it is held.
void Wheel::holdOnSlope() {
    const Quat heading = math::Euler(0.f, math::ToEuler(hub.rotation).y, 0.f);
    Vec3 local = math::Inverse(heading) * mSpringForce;
    float removed = std::abs(std::exchange(local.x, 0.f));
    if (isHeld()) removed += std::abs(std::exchange(local.z, 0.f));

    const float tilt = std::min(math::Angle(hub.Up(), math::kUp), kSteepestHold);
    // On a 10 degree side slope, 1000 N lose 174 N sideways and gain 31 N upwards, which leaves
    // about 1015 N of pure support, or 1000 / cos 10.
    mSpringForce = heading * local + math::kUp * (removed * std::tan(tilt * math::kDegToRad));
}

}  // namespace Durvane
