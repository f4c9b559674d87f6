/*
 * Gives a car its physics in a fixed order. The set-up files are read first, base before derived,
 * because the mass, balance and springs they hold feed the later steps. The centre of mass and
 * inertia are then worked out from where the wheels stand, and each axle's suspension is matched
 * to the weight it carries.
 */
#include "content/cars/CarSetup.h"

#include <fmt/format.h>

#include "content/sounds/Sounds.h"
#include "engine/platform/Assets.h"
#include "engine/scene/BuildScope.h"
#include "game/vehicle/ArcadeAssists.h"
#include "game/vehicle/SettingsArchive.h"
#include "game/vehicle/Vehicle.h"

using namespace Durvane;

namespace {

constexpr int kDeepestBase = 8;
/// The box whose inertia a car gets, in proportion to its track (width and height) and wheelbase.
constexpr Vec3 kInertiaBox{1.2f, 0.9f, 1.55f};

/// How the weight sits on the wheels.
struct Balance {
    float frontShare = 0.5f;
    float height = 0.1f;  ///< m of the centre of mass above the wheels' centres
    float angularDrag = 0.05f;

    void describe(SettingsArchive& archive) {
        archive.field("frontShare", frontShare);
        archive.field("height", height);
        archive.field("angularDrag", angularDrag);
    }
};

struct Parts {
    Vehicle& vehicle;
    ArcadeAssists& assists;
    Balance balance;
};

/// Reads a set-up over the one it names as its base.
void ReadSetup(std::string_view name, Parts& parts, int depth = 0) {
    const JsonNode json = platform::LoadData(fmt::format("vehicle/setups/{}.json", name));
    if (const JsonNode base = json["base"]) {
        // The named set-up has depth 0, so a chain may hold eight bases. One that goes on beyond
        // that is taken for a loop.
        if (depth == kDeepestBase) base.Fail("leads round in a circle");
        ReadSetup(base.String(), parts, depth + 1);
    }
    SettingsArchive::read(json, [&](SettingsArchive& archive) {
        std::string base;
        archive.field("base", base);
        archive.part("balance", parts.balance);
        archive.part("vehicle", parts.vehicle);
        archive.part("assists", parts.assists);
    });
    // `FitCarSetup` indexes axles 0 and 1. The check runs after every file in the chain, so a base
    // has to pass it as well.
    if (parts.vehicle.getAxleCount() != 2) json["vehicle"]["mAxleList"].Fail("must have two axles");
}

Vec3 WheelCenter(const Object& root, std::string_view name) {
    const Object* wheel = Utility::findChild(root, name, false);
    if (!wheel) throw std::invalid_argument(fmt::format("The car \"{}\" has no wheel \"{}\"", root.name, name));
    return root.InverseTransformPoint(wheel->Position());
}

void FitBody(RigidBody& body, float mass, const Balance& balance) {
    // Two diagonally opposite wheels are enough to give both the track and the wheelbase.
    const Vec3 frontRight = WheelCenter(body.GetObject(), "0RWheel");
    const Vec3 rearLeft = WheelCenter(body.GetObject(), "1LWheel");
    // With a front share of 0.6 and a wheelbase of 2.6 m, the centre of mass lies 1.56 m ahead of
    // the rear axle, so the front wheels carry 60 percent.
    const Vec3 between = math::Lerp(rearLeft, frontRight, balance.frontShare);
    body.SetCenterOfMass({0.f, between.y + balance.height, between.z});

    const Vec3 span = frontRight - rearLeft;
    const Vec3 size = kInertiaBox * Vec3(span.x, span.x, span.z);
    // This is the inertia of a solid box: about each axis, a twelfth of the mass times the sum of
    // the other two sides squared.
    body.SetInertia(mass / 12.f * (Vec3(math::SqrLength(size)) - size * size));
    body.angularDrag = balance.angularDrag;
    body.continuous = true;
}

/// Sets the droop and the preload so that the spring carries `mass` with the wheel where it was built.
void SetRideHeight(WheelOptions& wheel, float mass) {
    // The spring rate is in thousands of newtons a metre. For 350 kg on a rate of 35, with gravity
    // at 9.81, the sag is 0.098 m. A droop of 0.2 m is cut to that with no preload, while one of
    // 0.06 m stays and gets 0.038 m of preload.
    const float sag = mass * Utility::gravitySize / (wheel.mSuspensionSpring * 1000.f);
    wheel.mSuspensionDownTravel = std::min(wheel.mSuspensionDownTravel, sag);
    wheel.mSuspensionPreload = sag - wheel.mSuspensionDownTravel;
}

}  // namespace

Vehicle& FitCarSetup(Object& root, std::string_view setup, float wheelRadius) {
    const BuildScope scope;
    RigidBody& body = root.GetOrAdd<RigidBody>();
    Parts parts{root.Add<Vehicle>(), root.Add<ArcadeAssists>()};
    ReadSetup(setup, parts);

    Vehicle& vehicle = parts.vehicle;
    FitBody(body, vehicle.mMass, parts.balance);
    for (int index : {0, 1}) {
        WheelOptions& wheel = vehicle.mAxleList[index].mWheelOptions;
        wheel.mRadius = wheelRadius;
        const float share = index == 0 ? parts.balance.frontShare : 1.f - parts.balance.frontShare;
        SetRideHeight(wheel, vehicle.mMass * share / 2.f);
    }
    // A larger wheel covers more road per turn, so the ratio grows with it and keeps the speed at
    // a given engine speed unchanged.
    vehicle.mTransmission.mFinalGearRatio *= wheelRadius / kStandardWheelRadius;
    vehicle.mRaycastLayer = {Layer::Default, Layer::Road, Layer::Ground, Layer::Scenery};
    vehicle.mStandardInput.setReadInputs(false);
    vehicle.mTurboSpoolClip = sounds::TurboSpool();
    vehicle.mBlowOffClip = sounds::BlowOff();
    return vehicle;
}
