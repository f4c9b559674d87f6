/*
 * Adds the components that show a player's choices on a built car: paint, painted textures,
 * brakes, plates, rims, tuning and decals. FitLooks runs the helpers in a fixed order, in which
 * the brakes come before the rims and the rims before the tuning. The helpers find their objects
 * through CarParts and mostly pass on the car's index, by which the components know which car they
 * serve. FitShadowFade is separate and touches only the shadow patch.
 */
#include "content/cars/CarLooks.h"

#include "content/cars/CarDecals.h"
#include "content/cars/CarMaterials.h"
#include "content/cars/CarParts.h"
#include "content/cars/CarPlates.h"
#include "content/cars/CarRims.h"
#include "content/cars/model/CarGeometry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/paint/PaintSheet.h"
#include "engine/render/paint/PaintableTexture.h"
#include "game/carsystems/visuals/CarShadow.h"
#include "game/garage/brakes/Caliper.h"
#include "game/garage/brakes/Disc.h"
#include "game/garage/decals/painting/CarTextureApplier.h"
#include "game/garage/paint/CarColorApplier.h"
#include "game/garage/plates/PlateShower.h"
#include "game/garage/rims/CarRimObject.h"
#include "game/garage/rims/RimApplier.h"
#include "game/garage/tuning/ApplyCamber.h"
#include "game/garage/tuning/TuningApplier.h"

namespace {

// The shell and bumpers are separate renderers, so each needs its own applier. Their materials are
// paint, trim and chrome; naming the paint slot keeps the colour off the other two.
void FitPaint(const CarParts& car, bool isGarage) {
    for (MeshRenderer* painted : {car.shell, car.frontBumper, car.rearBumper}) {
        auto& paint = painted->GetObject().Add<CarColorApplier>();
        paint.materialIndex = CarParts::kPaintSlot;
        paint.carIndex = car.index;
        paint.isGarage = isGarage;
    }
}

/// The three painted parts share one picture, each in its own area, so that they keep sharing one draw.
void FitPaintedTextures(const CarParts& car) {
    // The three parts hold the sheet jointly through the shared pointer, so it lives until the
    // last of them lets go.
    const auto sheet = std::make_shared<PaintSheet>(CarParts::kPaintSheetSize);
    // Returns the applier so that the caller can mark which part it serves: the shell is the base
    // mesh, while a bumper is flagged both as a bumper and as front or rear.
    const auto fit = [&](MeshRenderer* part, const Rect& area) {
        auto& paintable = part->GetObject().Add<PaintableTexture>();
        paintable.slot = CarParts::kPaintSlot;
        paintable.sheet = sheet;
        paintable.area = area;
        auto& applier = part->GetObject().Add<CarTextureApplier>();
        applier.MaterialIndex = CarParts::kPaintSlot;
        applier.DecalMaterialIndex = CarParts::kPaintSlot;
        applier.carIndex = car.index;
        return &applier;
    };
    fit(car.shell, CarGeometry::kShellPaint)->basemesh = true;
    CarTextureApplier* front = fit(car.frontBumper, CarGeometry::kFrontBumperPaint);
    front->bumper = front->front = true;
    CarTextureApplier* rear = fit(car.rearBumper, CarGeometry::kRearBumperPaint);
    rear->bumper = rear->rear = true;
}

// These numbers, like those in IsSuv, are car indices, the same ones that select a design and a
// geometry. If the cars are renumbered, both lists must follow.
bool IsTruck(int car) {
    return car == 10 || car == 11;
}

bool IsSuv(int car) {
    return car == 9 || car == 16 || car == 19;
}

void FitBrakes(const CarParts& car) {
    for (const WheelParts& wheel : car.wheels) {
        for (const auto& [renderer, style] :
             {std::pair{wheel.caliper, CaliperType::OLD}, {wheel.sportCaliper, CaliperType::SPORT}}) {
            auto& calliper = renderer->GetObject().Add<Caliper>();
            calliper.caliperType = style;
            calliper.isTruck = IsTruck(car.index);
            calliper.isSuv = IsSuv(car.index);
        }
        // The two calliper styles are separate meshes, but a disc has one mesh for both, so it
        // carries both materials to choose from.
        auto& disc = wheel.disc->GetObject().Add<Disc>();
        disc.oldDiscMaterial = CarMaterials::Get().oldDisc;
        disc.sportDiscMaterial = CarMaterials::Get().sportDisc;
        disc.isTruck = IsTruck(car.index);
        disc.isSuv = IsSuv(car.index);
    }
}

void FitPlates(const CarParts& car) {
    for (MeshRenderer* plate : {car.frontPlate, car.rearPlate}) {
        auto& shower = plate->GetObject().Add<PlateShower>();
        shower.allPlatesData = cars::Plates();
        shower.simplePlateMaterial = CarMaterials::Get().plate;
        shower.blackPlateMaterial = CarMaterials::Get().plate;
    }
    car.body->Add<RedPlateAppiler>().numberPlate = car.redPlate->GetObject();
}

/// After the brakes, which must hear the style that the rims announce as they are enabled, and before the tuning,
/// which rooms expect after the rims.
void FitRimsAndTuning(const CarParts& car) {
    auto& camber = car.root.Add<ApplyCamber>();
    auto& rims = car.root.Add<RimApplier>();
    // All three components exist before any is filled in, because the rims refer to the tuning and
    // the tuning to the camber.
    auto& tuning = car.root.Add<TuningApplier>();
    rims.carId = car.index;
    for (CarRimObject* rim : car.rims) rims.rims.push_back(rim);
    for (const WheelParts& wheel : car.wheels) rims.defaultTireMesh.push_back(wheel.tyre);
    rims.tuningApplier = tuning;

    tuning.index = car.index;
    tuning.camber = camber;
    tuning.carParent = *car.body;
    // The body's height as it stands now. BuildModel adds the body without a pose, so this is 0
    // unless something has moved the body before this call.
    tuning.offSet = car.body->LocalPosition().y;
    tuning.flTire = car.wheels[0].wheel;
    tuning.frTire = car.wheels[1].wheel;
    tuning.rlTire = car.wheels[2].wheel;
    tuning.rrTire = car.wheels[3].wheel;
    // Both lists are indexed by size, 0 to 2, so the fine and the coarse tyre of one size must
    // stay at the same place.
    for (int size = 0; size < 3; ++size) {
        tuning.tireSizes.push_back(cars::CustomTyre(car.index, size));
        tuning.coarseTireSizes.push_back(cars::CustomTyre(car.index, size, true));
    }
}

}  // namespace

void FitLooks(const CarParts& car, bool isGarage) {
    FitPaint(car, isGarage);
    FitPaintedTextures(car);
    FitBrakes(car);
    FitPlates(car);
    FitRimsAndTuning(car);
    cars::FitDecals(car, isGarage);
}

void FitShadowFade(const CarParts& car) {
    auto& fade = car.shadow->GetObject().Add<CarShadow>();
    fade.secondShadow = true;
    // Keyed by the number of tyres, with an entry for each count from 0 to 4: two tyres give 0.6,
    // and none hides the patch.
    fade.tyreAlphaValues = {{0, 0.f}, {1, 0.35f}, {2, 0.6f}, {3, 0.85f}, {4, 1.f}};
}
