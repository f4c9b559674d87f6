#include "content/cars/TireWear.h"

#include "content/cars/CarParts.h"
#include "content/cars/EffectsLooks.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "game/garage/rims/CarRimObject.h"
#include "game/garage/rims/CusRimApplierTireService.h"
#include "game/garage/rims/RimApplier.h"
#include "game/modes/tires/match/PlayerRuntime.h"
#include "game/modes/tires/wear/TireService.h"
#include "game/modes/tires/wear/TireServiceBinder.h"
#include "game/modes/tires/widgets/TireHUD.h"

namespace {

constexpr int kRearLeft = 2;
constexpr int kRearRight = 3;

/// The tyre of a rear rim that brings its own, meshed now rather than when first shown, so that the tyre service can
/// be handed it before the rim shows.
MeshRenderer* OwnTyre(CarRimObject& rim) {
    if (auto build = std::exchange(rim.buildOnShow, {})) build(rim.GetObject());
    return rim.Get<MeshRenderer>();
}

void FitRimTyres(const CarParts& car, TireService& tires) {
    auto& rims = car.root.Add<CusRimApplierTireService>();
    rims.carId = car.index;
    rims.tireService = tires;
    const auto put = [](std::vector<Ref<MeshRenderer>>& list, int id, MeshRenderer* tyre) {
        if (std::ssize(list) <= id) list.resize(id + 1);
        list[id] = tyre;
    };
    for (size_t i = 0; i < car.rims.size(); ++i) {
        CarRimObject& rim = *car.rims[i];
        const int wheel = static_cast<int>(i % car.wheels.size());
        if (wheel != kRearLeft && wheel != kRearRight) continue;
        const bool left = wheel == kRearLeft;
        if (rim.rimCategory == RimCategory::Custom) {
            put(left ? rims.rearLeftMesh : rims.rearRightMesh, rim.rimId, OwnTyre(rim));
        } else if (rim.rimCategory == RimCategory::Manufacture && rim.rimId == 0 &&
                   RimApplier::FactoryRimHasOwnTyres(car.index)) {
            put(left ? rims.rearLeftMesh_Manufacture : rims.rearRightMesh_Manufacture, 0, OwnTyre(rim));
        }
    }
}

}  // namespace

void FitTireWear(const CarParts& car) {
    auto& tires = car.root.Add<TireService>();
    // A rear tyre lasts about a quarter of a minute of hard drifting, and a donut on the handbrake as long.
    tires.driftWearPerSec = 7.f;
    tires.donutWearPerSec = 7.f;
    tires.brakingWearPerSec = 4.f;
    tires.rearLeftWheelPoint = car.wheels[kRearLeft].wheel;
    tires.rearRightWheelPoint = car.wheels[kRearRight].wheel;
    tires.rearLeftWheelMesh = car.wheels[kRearLeft].tyre;
    tires.rearRightWheelMesh = car.wheels[kRearRight].tyre;
    tires.rearTireExplosionPrefab = {"Tyre Explosion", cars::looks::BuildTyreExplosion};

    auto& binder = car.root.Add<TireServiceBinder>();
    binder.tireService = tires;
    car.root.Add<PlayerRuntime>();
    car.root.Add<TireHUD>().tireService = tires;
    FitRimTyres(car, tires);
}
