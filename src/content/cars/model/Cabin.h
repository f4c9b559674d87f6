#pragma once

#include "engine/math/Pose.h"
#include "engine/render/Mesh.h"

class Bodywork;
class Hull;

/// The furniture of a car. The driver sits on the left.
struct Cabin {
    static constexpr float kDialRadius = 0.062f;  ///< m

    Cabin() = default;
    Cabin(const Hull& hull, const Bodywork& body);

    /// In car space.
    MeshPtr seats;
    MeshPtr lining;
    MeshPtr dashboard;
    MeshPtr dials;

    /// About `steeringPose`, a dial's centre and `eyes`.
    MeshPtr steeringWheel;
    MeshPtr needle;
    MeshPtr driver;

    Vec3 eyes{0};
    Pose steeringPose;
    Vec3 speedDial{0};
    Vec3 rpmDial{0};
};
