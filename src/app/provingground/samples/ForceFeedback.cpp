/*
 * Derives values for a force-feedback wheel from the car: a reference load and the peak of the
 * align curve at the start, impact forces on each new collision, and a roughness from the ground
 * under the wheels.
 */
#include "app/provingground/samples/ForceFeedback.h"

#include "engine/debug/DebugGui.h"
#include "engine/physics/Collision.h"
#include "game/vehicle/Vehicle.h"

namespace Durvane {
namespace {

constexpr float kFullImpactSpeed = 30.f;  ///< km/h
constexpr float kRoughnessPerWheel = 0.25f;

}  // namespace

void ForceFeedback::OnStart() {
    if (UseDefaultCurves) {
        AlignCurve = {{-1.5f, 1}, {-0.1f, -8}, {0, 0}, {0.1f, 8}, {1.5f, -1}};
        ConstantCurve = {{0, 0}, {10, 1}};
        DamperCurve = {{0, 1}, {10, 0.25f}, {100, 0.5f}, {200, 1}};
    }
    // With the default curve this finds 8, the highest value at a key.
    for (const Curve::Key& key : AlignCurve.Keys()) mMaxMoment = std::max(mMaxMoment, key.y);
    car = Get<Vehicle>();
    if (car) mReferenceLoad = car->getMassPerWheel() * Utility::gravitySize;
}

void ForceFeedback::OnCollisionEnter(const Collision& collision) {
    // An impact at 15 km/h gives 15 / 30 = 0.5, and from 30 km/h on the strength stays at 1.
    const float strength = math::Clamp01(math::Length(collision.relativeVelocity) * Utility::ms2kmh / kFullImpactSpeed);
    // In the car's own axes z is the push along its length and x the one to the side.
    const Vec3 push = -GetObject().InverseTransformDirection(collision.contacts.front().normal) * strength;
    mFrontCollisionForce = math::ToInt(push.z * CollisionForce);
    mSideCollisionForce = math::ToInt(push.x * CollisionForce);
}

float ForceFeedback::getSurfaceRoughness() const {
    if (!car) return 0.f;
    float roughness = 0.f;
    car->forEachWheel([&](const Wheel& wheel) {
        const Collider* ground = wheel.mRayHit.collider;
        // Ground without a material counts as smooth. Four wheels off the asphalt reach the full
        // 1, and the clamp below holds it there for cars with more.
        if (ground && ground->material && ground->MaterialName() != "asphalt") roughness += kRoughnessPerWheel;
    });
    return math::Clamp01(roughness);
}

void ForceFeedback::drawGui() {
    if (ShowGUI) window("ForceFeedback", {240.f, 5.f, 125.f, 170.f}, [] { debug::Label("No Logitech SDK"); });
}

}  // namespace Durvane
