/*
 * Steadies a two-wheeler with one local torque per physics step, made of a spring against roll, a
 * push into the turn, roll damping and, with a wheel off the ground, a pitch correction.
 */
#include "app/provingground/samples/BikeHelper.h"

#include "app/provingground/samples/Attitude.h"
#include "game/vehicle/Vehicle.h"

namespace Durvane {
namespace {

constexpr float kLeanSpeed = 5.f;        ///< km/h for each multiple of the lean spring
constexpr float kFullDampingRoll = 3.f;  ///< degrees

}  // namespace

void BikeHelper::OnFixedUpdate() {
    const Vehicle* bike = Get<Vehicle>();
    if (!bike || bike->getAxleCount() < 2) return;
    const bool inAir = !bike->mAxleList[0].mWheelLeft.mHasContact || !bike->mAxleList[1].mWheelLeft.mHasContact;
    const auto [pitch, roll, spinTorque] = Attitude(*bike->mBody);

    float lean = 0.f;
    if (!inAir || LeanInAir) {
        lean = std::max(bike->getKMHSpeed(), 0.f) / kLeanSpeed * bike->getNormalizedSteering() * LeanSpring;
        // Opposite signs mean that it already leans into the turn, so the push fades: at 30 of 60
        // degrees half is left, from 60 on nothing.
        if (lean * roll < 0.f) lean *= 1.f - std::min(std::abs(roll) / MaxLeanAngle, 1.f);
    }
    const float pitchCorrection = inAir ? AntiPitchSpring * pitch / 90.f + spinTorque.x : 0.f;
    const float rollDamping = std::min(std::abs(roll / kFullDampingRoll), 1.f) * spinTorque.z;
    bike->mBody->AddLocalTorque({-pitchCorrection, 0.f, -AntiRollSpring * roll / 90.f - lean - rollDamping});
}

}  // namespace Durvane
