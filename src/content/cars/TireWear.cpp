#include "content/cars/TireWear.h"

#include "content/cars/CarParts.h"
#include "content/cars/EffectsLooks.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "game/modes/tires/match/PlayerRuntime.h"
#include "game/modes/tires/wear/TireService.h"
#include "game/modes/tires/wear/TireServiceBinder.h"
#include "game/modes/tires/widgets/TireHUD.h"

namespace {

constexpr int kRearLeft = 2;
constexpr int kRearRight = 3;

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
}
