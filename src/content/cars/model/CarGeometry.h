#pragma once

#include "content/cars/model/Cabin.h"
#include "content/cars/model/CarDesign.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"

/// The meshes of one car at one level of detail. Body meshes are in car space unless noted.
struct CarMeshes {
    /// Slots: paint, trim, chrome.
    MeshPtr shell;
    /// The same slots, about `CarGeometry::bumperPivots`. Front, then rear.
    std::array<MeshPtr, 2> bumpers;
    MeshPtr glass;
    /// One slot for each `CarLamp`.
    MeshPtr lamps;
    MeshPtr tyre;
    MeshPtr rim;
};

/// Everything modelled for one car.
struct CarGeometry {
    /// Where the texture coordinates of the shell and of the front and rear bumper lie, on the one picture that paints
    /// the three: the painted parts keep one material, and so one draw.
    static constexpr Rect kShellPaint{0.f, 0.f, 0.5f, 1.f};
    static constexpr Rect kFrontBumperPaint{0.5f, 0.5f, 0.5f, 0.5f};
    static constexpr Rect kRearBumperPaint{0.5f, 0.f, 0.5f, 0.5f};

    explicit CarGeometry(const CarDesign& design);

    CarMeshes near;
    CarMeshes far;
    Cabin cabin;
    MeshPtr disc;
    /// Slim and grey, and the larger painted one of the sport brakes.
    MeshPtr caliper;
    MeshPtr sportCaliper;
    /// The dark patch on the ground, in car space.
    MeshPtr shadow;

    std::array<Vec3, 2> bumperPivots;
    /// Each looks into the car, so that a plate is laid out as if on a screen.
    Pose frontPlate;
    Pose rearPlate;
    std::vector<Vec3> exhausts;
    Vec3 roofTop{0};

    /// Of the whole body, from the ground up.
    Bounds bounds;
    /// A convex outline that is lifted at the ends and underneath, so that it clears the road on landing.
    std::vector<Vec3> collisionPoints;
};
