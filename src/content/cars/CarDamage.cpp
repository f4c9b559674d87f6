/*
 * Fits the fuel and damage components to a car whose model already exists, taking renderers and
 * nodes from its CarParts. FitFuel() derives the engine class from the car table. FitDamage()
 * creates the separate paint, window, sound, bumper and smoke pieces and ties them together in
 * RealisticCarDamage. The bumpers and that component share one data object, and the crash bars and
 * the smoke start switched off.
 */
#include "content/cars/CarDamage.h"

#include "content/cars/CarMaterials.h"
#include "content/cars/CarParts.h"
#include "content/cars/CarTable.h"
#include "content/sounds/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Rotation.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "game/carsystems/damage/BumperDamage.h"
#include "game/carsystems/damage/CarPaintDamage.h"
#include "game/carsystems/damage/CarWindowDamage.h"
#include "game/carsystems/damage/NetworkCarDamage.h"
#include "game/carsystems/damage/RealisticCarDamage.h"
#include "game/carsystems/fuel/DurvaneFuelGate.h"
#include "game/carsystems/fuel/FuelSystem.h"

namespace {

/// The thirstier the engine, the sooner the tank is dry.
FuelSystem::EngineType ConsumptionClass(int index) {
    const std::string layout = cars::Entry(index)["engine"].String();
    if (layout == "InlineFour") return FuelSystem::EngineType::Inline4;
    if (layout == "V8" || layout == "Diesel") return FuelSystem::EngineType::V8;
    if (layout == "V12") return FuelSystem::EngineType::V12;
    // Any other layout, an empty text included, counts as V6.
    return FuelSystem::EngineType::V6;
}

const CarDamageDataPtr& DamageData() {
    // Built on the first call and then shared by all cars, so its values cannot differ from car to
    // car.
    static const CarDamageDataPtr data = std::make_shared<CarDamageData>();
    return data;
}

/// The dark crash bar and brackets that a bent or lost bumper leaves in sight.
Object& AddRevealedDetails(Object& body, const MeshRenderer& bumper) {
    const Bounds bounds = bumper.mesh->GetBounds();
    // A bumper 1.8 wide gives a bar 1.44 wide, with a bracket 0.432 to each side of the centre.
    // The brackets keep the bumper's full depth, the bar 0.3 of it.
    const Vec3 size = bounds.Size() * Vec3(0.8f, 0.22f, 0.3f);
    const MeshPtr bar = MeshBuilder()
                            .SetColor(Color::Hex(0x3A3D42))
                            .Box(bounds.Center(), size)
                            .Box(bounds.Center() + Vec3(-0.3f * size.x, 0.f, 0.f), {0.06f, 0.12f, bounds.Size().z})
                            .Box(bounds.Center() + Vec3(0.3f * size.x, 0.f, 0.f), {0.06f, 0.12f, bounds.Size().z})
                            .Build();
    // The bar is a child of the body rather than of the bumper, so it stays behind when the bumper
    // moves or drops. Its mesh is in the bumper's coordinates, hence the bumper's pose; this lines
    // up as long as the bumper's parent shares the body's frame.
    Object& details = body.AddChild("Crash Bar", bumper.GetObject().LocalPose());
    details.Add<MeshRenderer>(bar, CarMaterials::Get().trim).castsShadow = false;
    details.SetActive(false);
    return details;
}

BumperDamage& FitBumper(const CarParts& car, MeshRenderer& bumper, BumperDamage::BumperSide side) {
    auto& damage = bumper.GetObject().Add<BumperDamage>();
    damage.side = side;
    damage.damageData = DamageData();
    damage.revealedDetailsObject = AddRevealedDetails(*car.body, bumper);
    return damage;
}

Object& AddSmoke(const CarParts& car) {
    // The pitch of -90 degrees stands the node's z axis upright.
    Object& smoke = car.engineBay->AddChild("Damage Smoke", {{0.f, 0.05f, 0.f}, math::Euler(-90.f, 0.f, 0.f)});
    auto& emitter = smoke.Add<ParticleEmitter>();
    emitter.rate = 14.f;
    emitter.lifetime = {1.6f, 2.4f};
    emitter.speed = {0.8f, 1.4f};
    emitter.size = {0.35f, 0.5f};
    emitter.growth = 3.5f;
    emitter.spread = 18.f;
    emitter.radius = 0.15f;
    emitter.acceleration = {0.f, 0.6f, 0.f};
    emitter.drag = 0.6f;
    emitter.spin = 40.f;
    emitter.startColor = Color::Hex(0x3A3A3C, 0.55f);
    // Left off here; RealisticCarDamage receives the object as its smokeEffect.
    smoke.SetActive(false);
    return smoke;
}

}  // namespace

void FitFuel(const CarParts& car) {
    car.root.Add<FuelSystem>().engine = ConsumptionClass(car.index);
    car.root.Add<DurvaneFuelGate>();
}

void FitDamage(const CarParts& car) {
    auto& paint = car.root.Add<CarPaintDamage>();
    paint.bodyPaintRenderer = car.shell;
    // The shell's mesh has several material slots, and this index singles out the paint.
    paint.bodyPaintMaterialIndex = CarParts::kPaintSlot;
    auto& window = car.root.Add<CarWindowDamage>();
    window.windowRenderer = car.glass;

    auto& speaker = car.root.Add<AudioSource>();
    speaker.spatial = true;
    speaker.minDistance = 8.f;

    auto& damage = car.root.Add<RealisticCarDamage>();
    damage.damageData = DamageData();
    // Both bumpers must be present, as their pointers are dereferenced here. Each call also adds
    // the hidden crash bar that belongs to its bumper.
    damage.frontBumper = FitBumper(car, *car.frontBumper, BumperDamage::BumperSide::Front);
    damage.rearBumper = FitBumper(car, *car.rearBumper, BumperDamage::BumperSide::Rear);
    damage.bodyMeshFilters = {car.shell};
    damage.paintDamage = paint;
    damage.windowDamage = window;
    damage.smokeEffect = AddSmoke(car);
    // One speaker serves the light and the heavy hit clips.
    damage.crashAudioSource = speaker;
    damage.lightHitClip = sounds::LightHit();
    damage.heavyHitClip = sounds::HeavyHit();
    car.root.Add<NetworkCarDamage>();
}
