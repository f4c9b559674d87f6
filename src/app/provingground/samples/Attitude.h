#pragma once

#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"

namespace Durvane {

/// How a two-wheeler stands, for the aids that keep it upright.
struct Attitude {
    float pitch;  ///< degrees, -180..180
    float roll;   ///< degrees, -180..180; positive to the left
    /// About each of the body's axes, the torque that would build up its present spin within one step.
    Vec3 spinTorque;

    explicit Attitude(const RigidBody& body)
        : pitch(math::DeltaAngle(0.f, body.GetObject().LocalAngles().x)),
          roll(math::DeltaAngle(0.f, body.GetObject().LocalAngles().z)),
          spinTorque(body.GetPose().InverseTransformDirection(body.AngularVelocity()) / Time::kFixedDelta *
                     body.Inertia()) {}
};

}  // namespace Durvane
