/*
 * Holds a two-wheeler at a lean set by steering and speed. The wanted lean is added to the
 * measured roll, so a single spring can work on the difference.
 */
#include "app/provingground/samples/BikeHelper2.h"

#include "app/provingground/samples/Attitude.h"
#include "game/vehicle/Vehicle.h"

namespace Durvane {
namespace {

bool IsGrounded(const Axle& axle) {
    return axle.mWheelLeft.mHasContact && axle.mWheelRight.mHasContact;
}

}  // namespace

void BikeHelper2::OnStart() {
    // The speed is divided by this value in each physics step, so it must stay above zero.
    if (MinLeanSpeed <= 0.f) MinLeanSpeed = 0.01f;
}

void BikeHelper2::OnFixedUpdate() {
    const Vehicle* bike = Get<Vehicle>();
    if (!bike || bike->getAxleCount() < 2) return;
    const bool front = IsGrounded(bike->mAxleList[0]);
    const bool rear = IsGrounded(bike->mAxleList[1]);
    const bool grounded = front && rear;
    auto [pitch, roll, spinTorque] = Attitude(*bike->mBody);

    // Upside down in a loop, the road is what counts as level.
    if (std::abs(roll) >= 90.f && (front || rear)) roll = math::DeltaAngle(180.f, roll);
    if (grounded || LeanInAir) {
        // With full steering at 10 of 20 km/h this adds 50 * 0.5 = 25 degrees, so the spring comes
        // to rest at a roll of -25, a lean to the right.
        roll += MaxLeanAngle * bike->getNormalizedSteering() * math::Clamp01(bike->getKMHSpeed() / MinLeanSpeed);
    }
    const auto damping = [this](float angle) { return std::min(1.f, std::abs(angle / DamperSmooth)); };
    const float pitchDamping = !grounded && std::abs(pitch) > MaxPitchAngle ? spinTorque.x * damping(pitch) : 0.f;
    bike->mBody->AddLocalTorque({-pitchDamping, 0.f, -AntiRollSpring * roll / 90.f - spinTorque.z * damping(roll)});
}

}  // namespace Durvane
