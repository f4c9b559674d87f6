/*
 * Turns the body's velocity into drag through its origin of motion and a down force at an offset
 * point, both growing with the square of speed.
 */
#include "game/vehicle/AeroDynamics.h"

#include "game/vehicle/SettingsArchive.h"
#include "game/vehicle/Vehicle.h"

namespace Durvane {

void AeroDynamics::init(Vehicle& vehicle) {
    mBody = vehicle.mBody;
    initTelemetryWindow();
}

void AeroDynamics::myFixedUpdate() {
    const Vec3 velocity = mBody->Velocity();
    const float pressure = 0.5f * mAirDensity * math::SqrLength(velocity);
    // At 20 m/s the pressure is 245, so the default coefficient gives -196 N; the minus sign
    // points the force against the motion.
    mDragForce = -pressure * mDragCoefficient;
    mDownForce = pressure * mDownForceCoefficient;
    mBody->AddForce(math::Normalize(velocity) * mDragForce);
    mBody->AddForceAt(math::kDown * mDownForce, mBody->GetPose().TransformPoint({0.f, 0.f, mDownForceZOffset}));
}

void AeroDynamics::describe(SettingsArchive& archive) {
    archive.field("mDragCoefficient", mDragCoefficient);
    archive.field("mDownForceCoefficient", mDownForceCoefficient);
    archive.field("mDownForceZOffset", mDownForceZOffset);
}

}  // namespace Durvane
