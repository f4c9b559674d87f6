#include "content/cars/CarLooks.h"

#include "content/cars/CarParts.h"
#include "engine/render/MeshRenderer.h"
#include "game/garage/paint/CarColorApplier.h"

namespace {

void FitPaint(const CarParts& car, bool isGarage) {
    for (MeshRenderer* painted : {car.shell, car.frontBumper, car.rearBumper}) {
        auto& paint = painted->GetObject().Add<CarColorApplier>();
        paint.materialIndex = CarParts::kPaintSlot;
        paint.carIndex = car.index;
        paint.isGarage = isGarage;
    }
}

}  // namespace

void FitLooks(const CarParts& car, bool isGarage) {
    FitPaint(car, isGarage);
}
