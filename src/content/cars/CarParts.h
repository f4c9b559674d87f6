#pragma once

#include <array>
#include <vector>

#include "engine/math/Bounds.h"

class CarRimObject;
class MeshRenderer;
class Object;
struct CarDesign;

/// The material slots of `CarParts::lamps`.
enum class CarLamp { Brake, Reverse, Headlight, BlinkerLeft, BlinkerRight };

struct WheelParts {
    Object* wheel = nullptr;       ///< "0LWheel" and so on
    MeshRenderer* tyre = nullptr;  ///< the wheel's first child

    /// The tyre's first child, which carries the rims. It is turned on the left side, so that whatever hangs below it
    /// faces +x.
    Object* rimMount = nullptr;
    MeshRenderer* disc = nullptr;
    /// The old style's and the sport brakes'; the car's own rim shows one of them.
    MeshRenderer* caliper = nullptr;
    MeshRenderer* sportCaliper = nullptr;
};

/// The named parts of a car that is being built, for the functions that fit its components. Not to be stored.
struct CarParts {
    /// The paint's slot on the shell and the bumpers.
    static constexpr int kPaintSlot = 0;
    static constexpr Vec2 kPlateSize{0.44f, 0.11f};
    /// Texels of the picture that paints the shell and the bumpers.
    static constexpr Vec2i kPaintSheetSize{1024, 512};

    int index;
    const CarDesign& design;
    Object& root;

    /// In car space, whose origin is on the ground midway between the axles.
    Bounds bounds;

    /// Carries everything from here to the wheels.
    Object* body = nullptr;
    /// These three are in car space.
    MeshRenderer* shell = nullptr;
    MeshRenderer* glass = nullptr;
    MeshRenderer* lamps = nullptr;
    /// Each about its own middle. The three renderers with paint share one material, which is this car's own.
    MeshRenderer* frontBumper = nullptr;
    MeshRenderer* rearBumper = nullptr;
    /// Quads that are read looking along their z axis.
    MeshRenderer* frontPlate = nullptr;
    MeshRenderer* rearPlate = nullptr;
    /// A small red plate beside the front one, shown with the red plate style.
    MeshRenderer* redPlate = nullptr;
    /// Police cars only: the two halves of the light bar.
    MeshRenderer* redBeacon = nullptr;
    MeshRenderer* blueBeacon = nullptr;

    /// Show one of the two: the seats alone, or with the dashboard and instruments.
    Object* basicInterior = nullptr;
    Object* detailedInterior = nullptr;
    /// Each turns about its z axis, clockwise for a negative angle. The needles sweep 260 degrees from their rest.
    Object* steeringWheel = nullptr;
    Object* speedNeedle = nullptr;
    Object* rpmNeedle = nullptr;

    /// Front left, front right, rear left, rear right.
    std::array<WheelParts, 4> wheels;
    /// Every rim that fits, four a rim in the order of the wheels; the factory rim shows.
    std::vector<CarRimObject*> rims;

    Object* head = nullptr;
    Object* driver = nullptr;  ///< below `head`; inactive in the garage
    Object* dashboardCamera = nullptr;
    std::vector<Object*> exhausts;  ///< pointing backwards
    Object* engineBay = nullptr;    ///< on the bonnet
    Object* nameTag = nullptr;
    Object* decals = nullptr;  ///< under the body, at its origin, for the sticker projectors
    MeshRenderer* shadow = nullptr;
};
