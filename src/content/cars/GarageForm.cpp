#include "content/cars/CarLooks.h"
#include "content/cars/CarModel.h"
#include "content/cars/CarTable.h"
#include "content/cars/Cars.h"
#include "engine/physics/Colliders.h"
#include "engine/render/MeshRenderer.h"

namespace {

/// The shell, the bumpers and the glass, which can all carry stickers.
void FitShellCollider(const CarParts& car) {
    for (MeshRenderer* part : {car.shell, car.frontBumper, car.rearBumper, car.glass}) {
        if (part) part->GetObject().Add<MeshCollider>(part->mesh->Positions(), part->mesh->Indices());
    }
}

void BuildGarageForm(Object& root, int index) {
    root.layer = Layer::Car;
    const CarParts car = cars::BuildModel(root, index);
    // The showroom's floor takes no shadows, and on the paint they would only show their texels.
    for (MeshRenderer* renderer : root.GetAllInChildren<MeshRenderer>()) renderer->castsShadow = false;
    FitShellCollider(car);
    FitLooks(car, true);
}

}  // namespace

Template cars::GarageForm(int index) {
    return {Entry(index)["id"].String(), [index](Object& root) { BuildGarageForm(root, index); }};
}
