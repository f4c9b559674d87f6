#include "content/cars/CarLooks.h"

#include "content/cars/CarParts.h"
#include "engine/render/MeshRenderer.h"
#include "game/garage/paint/CarColorApplier.h"
#include "game/garage/rims/CarRimObject.h"
#include "game/garage/rims/RimApplier.h"

namespace {

void FitPaint(const CarParts& car, bool isGarage) {
    for (MeshRenderer* painted : {car.shell, car.frontBumper, car.rearBumper}) {
        auto& paint = painted->GetObject().Add<CarColorApplier>();
        paint.materialIndex = CarParts::kPaintSlot;
        paint.carIndex = car.index;
        paint.isGarage = isGarage;
    }
}

/// After the brakes, which must hear the style that the rims announce as they are enabled.
void FitRims(const CarParts& car) {
    auto& rims = car.root.Add<RimApplier>();
    rims.carId = car.index;
    for (CarRimObject* rim : car.rims) rims.rims.push_back(rim);
    for (const WheelParts& wheel : car.wheels) rims.defaultTireMesh.push_back(wheel.tyre);
}

}  // namespace

void FitLooks(const CarParts& car, bool isGarage) {
    FitPaint(car, isGarage);
    FitRims(car);
}
