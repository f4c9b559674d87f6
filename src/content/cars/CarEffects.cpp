/*
 * Gives a built car its effects and ties them to its vehicle. FitCarEffects adds one Effects
 * component to the car's root and hands it to helpers that create objects under the car and append
 * them to its lists, so a place in a per-wheel list is the wheel's index. It needs the parts that
 * BuildModel filled in and a Durvane::Vehicle already on the root. EffectsResource stands apart:
 * it describes skid strips and smoke emitters that belong to the scene and not to one car.
 */
#include "content/cars/CarEffects.h"

#include <fmt/format.h>

#include "content/cars/CarParts.h"
#include "content/cars/EffectsLooks.h"
#include "content/cars/model/CarDesign.h"
#include "content/maps/Maps.h"
#include "content/sounds/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Rotation.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SkidStrip.h"
#include "game/carsystems/effects/Effects.h"
#include "game/carsystems/lights/CarLightController.h"
#include "game/carsystems/visuals/DirtParticles.h"
#include "game/carsystems/visuals/DurvaneInteriorInstruments.h"
#include "game/carsystems/visuals/DurvaneSkidSound.h"
#include "game/carsystems/visuals/InteriorSwitcher.h"
#include "game/carsystems/visuals/ParticleRotation.h"
#include "game/carsystems/visuals/RotatewithTyre.h"
#include "game/carsystems/visuals/WheelClousAlphaController.h"
#include "game/vehicle/Vehicle.h"

namespace {

// Indexed like car.wheels, which BuildModel fills front axle first and left before right: 0 is
// front left and 3 is rear right.
constexpr const char* kWheelNames[] = {"FL", "FR", "RL", "RR"};
constexpr float kCloudSize = 1.5f;     // m
constexpr float kCloudOffset = 0.12f;  // m outside the tyre
/// Backwards, and a little up.
const Vec3 kThrownBack{0.f, 0.35f, -1.f};

// Works on a copy, so that the smoke material itself keeps its colour and order. The static holds
// the result, so the clouds of all cars share one material and must take their differing alpha
// from slot values.
MaterialPtr CloudMaterial() {
    static const MaterialPtr material = [] {
        Material cloud = *ParticleEmitter::SmokeMaterial();
        cloud.color = Color::Gray(0.95f);
        cloud.order = 1;
        return Material::Create(cloud);
    }();
    return material;
}

/// The pool of light that the headlamps throw on the road ahead.
MaterialPtr BeamMaterial() {
    static const MaterialPtr material = [] {
        Material beam = *ParticleEmitter::GlowMaterial();
        beam.color = Color{1.f, 0.93f, 0.8f, 0.75f};
        beam.depthOffset = 2;
        beam.order = -1;
        return Material::Create(beam);
    }();
    return material;
}

void AddCloud(Object& cloud, const CarParts& car, int wheel, Effects& effects) {
    const MeshPtr quad = MeshBuilder().Quad({0, -1, -1}, {0, 1, -1}, {0, 1, 1}, {0, -1, 1}).Build();
    auto& renderer = cloud.Add<MeshRenderer>(quad, CloudMaterial());
    renderer.castsShadow = false;
    // The alpha goes into this renderer's slot and not into the shared material, where it would
    // change the other clouds as well.
    renderer.SlotValues(0).Set("_Color", CloudMaterial()->color.WithAlpha(0.f));
    // The quad's corners lie at -1 and 1, so it is 2 units across; a scale of 1.5 / 2 = 0.75 makes
    // it 1.5 m.
    cloud.SetLocalScale(Vec3(kCloudSize / 2.f));
    auto& controller = cloud.Add<WheelClousAlphaController>();
    controller.tyrePosition = car.wheels[wheel].wheel;
    // Even indices are left wheels and left is negative x, so wheel 0 gets -0.12 m and wheel 1
    // gets 0.12 m, both away from the car.
    controller.xOffset = (wheel % 2 == 0 ? -1.f : 1.f) * kCloudOffset;
    // Shown from the first smoke on; a cloud that faded out at the start would flash.
    cloud.SetActive(false);
    effects.tyreClouds.emplace_back(&controller);
}

// The emitters hang from the root and not from the wheel, so they do not turn with it. The wheel
// is a child of the root too, so its local position serves for them unchanged; it is read once,
// while the car is being fitted.
void AddWheelEffects(const CarParts& car, int wheel, Effects& effects) {
    Object& root = car.root;
    const Vec3 centre = car.wheels[wheel].wheel->LocalPosition();
    const float radius = car.design.wheelRadius;
    // With 0.35 up for 1 back, the spray leaves at about 19 degrees above the horizontal.
    const Quat back = math::LookRotation(kThrownBack);
    const std::string name = kWheelNames[wheel];

    Object& tread = root.AddChild("TreadSmoke " + name, {centre, back});
    effects.tyreParticle.emplace_back(&cars::looks::AddTreadSmoke(tread));
    auto& spin = tread.Add<ParticleRotation>();
    spin.tireTransform = car.wheels[wheel].wheel;
    spin.rotationMultiplier = 90.f;

    AddCloud(root.AddChild("Cloud " + name), car, wheel, effects);

    // Close to the road: with a radius of 0.4 m the sparks start 0.34 m below the axle, 6 cm above
    // the tyre's lowest point. The dirt below starts a little higher, at 0.28 m under the axle.
    Object& sparks = root.AddChild("Sparks " + name, {centre - Vec3(0, radius * 0.85f, 0), back});
    effects.tyreSparks.emplace_back(&cars::looks::AddRimSparks(sparks));
    // Only a tyre that has burst grinds its rim on the road.
    sparks.SetActive(false);

    Object& dirt = root.AddChild("Dirt " + name, {centre - Vec3(0, radius * 0.7f, 0), back});
    auto& group = dirt.Add<DirtParticles>();
    group.allChildrenParticles = {&cars::looks::AddSandSpray(dirt.AddChild("Spray")),
                                  &cars::looks::AddDustCloud(dirt.AddChild("Dust"))};
    effects.dirtParticles.emplace_back(&group);
}

void AddSurfaces(Effects& effects) {
    // Asphalt names no friction, roughness or dirt flag and so keeps the defaults of the surface
    // type; a change to those defaults changes the asphalt.
    effects.SurfaceList = {
        {.Material = maps::Asphalt(), .SkidClip = sounds::SkidAsphalt(), .SmokeColor = cars::looks::kAsphaltSmoke},
        {.Material = maps::Sand(),
         .Friction = 0.82f,
         .Roughness = 0.06f,
         .SkidClip = sounds::SkidSand(),
         .SmokeColor = cars::looks::kSandDust,
         .isDirt = true},
    };
}

void AddLamps(const CarParts& car, Effects& effects) {
    // Adds one entry that drives one material slot of one renderer. Two entries may share a slot,
    // as braking and the headlamps do on the brake lamp.
    const auto group = [&](LightType type, MeshRenderer* renderer, int slot, float idle, float full, float rise,
                           float fall, std::string property = {}) {
        effects.GlowLights.push_back({.Type = type,
                                      .Targets = {{renderer, slot}},
                                      .ShaderProperty = std::move(property),
                                      .Idle = idle,
                                      .Full = full,
                                      .RiseSpeed = rise,
                                      .FallSpeed = fall});
    };
    MeshRenderer* lamps = car.lamps;
    // The lamp's enum value is its slot, because the lamps' renderer received its materials in
    // that same order.
    const auto slot = [](CarLamp lamp) { return static_cast<int>(lamp); };
    // The idle values in this list repeat the strengths that CarMaterials gives the lamps (0.22
    // for brake, 0 for reverse, 0.5 for headlamp, 0 for blinkers), so that a lamp at rest looks
    // the same with or without effects. Change them together.
    group(LightType::Brake, lamps, slot(CarLamp::Brake), 0.22f, 2.6f, 25.f, 12.f);
    // The tail lamps burn low with the headlamps; braking lights them fully.
    group(LightType::Headlight, lamps, slot(CarLamp::Brake), 0.22f, 0.9f, 8.f, 8.f);
    group(LightType::Reverse, lamps, slot(CarLamp::Reverse), 0.f, 2.2f, 20.f, 10.f);
    group(LightType::Headlight, lamps, slot(CarLamp::Headlight), 0.5f, 3.2f, 10.f, 10.f);
    group(LightType::BlinkerLeft, lamps, slot(CarLamp::BlinkerLeft), 0.f, 3.f, 40.f, 30.f);
    group(LightType::BlinkerRight, lamps, slot(CarLamp::BlinkerRight), 0.f, 3.f, 40.f, 30.f);

    // The glow's bright middle lies at the bumper and fades out down the road.
    const float nose = car.bounds.max.z;
    // A flat trapezium that widens away from the car: 1.8 m across at the nose and 5.2 m across
    // ten metres further on.
    const MeshPtr pool = MeshBuilder()
                             .Quad({-0.9f, 0, nose}, {-2.6f, 0, nose + 10.f}, {2.6f, 0, nose + 10.f}, {0.9f, 0, nose},
                                   {0.f, 0.5f, 1.f, 0.5f})
                             .Build();
    auto& beam = car.root.AddChild("Headlight Beam", {{0, 0.03f, 0}}).Add<MeshRenderer>(pool, BeamMaterial());
    beam.castsShadow = false;
    group(LightType::Headlight, &beam, 0, 0.f, 1.f, 10.f, 10.f, "_ShadowStrength");
}

void AddBackfire(const CarParts& car, Effects& effects) {
    // A car without exhausts keeps the default Muzzle, with no root, clip or volume set here.
    if (car.exhausts.empty()) return;
    Object& flames = car.root.AddChild("Backfire");
    // The exhausts are children of the root, and so is the flames' parent, which has no offset of
    // its own. Their local poses therefore fit without conversion.
    for (const Object* exhaust : car.exhausts)
        cars::looks::AddBackfireFlame(flames.AddChild("Flame", exhaust->LocalPose()));
    // Hiding the parent hides the flames together, so a single switch shows or hides the whole
    // backfire.
    flames.SetActive(false);
    effects.Muzzle.Root = flames;
    effects.Muzzle.Clip = sounds::Backfire();
    effects.Muzzle.Volume = 0.35f;
    effects.Muzzle.Pitch = 0.8f;
}

/// The callipers hang from the car, so that they steer with the wheels but do not spin.
void HoldCallipers(const CarParts& car) {
    for (const WheelParts& wheel : car.wheels) {
        for (MeshRenderer* style : {wheel.caliper, wheel.sportCaliper}) {
            // A wheel may lack one style or the tyre; without a tyre there would be nothing for
            // the calliper to follow.
            if (!style || !wheel.tyre) continue;
            Object& calliper = style->GetObject();
            // BuildModel hung the calliper from the tyre with a rotation but no offset. Keeping
            // the local pose here would drop it at the car's origin, so the world pose is kept.
            calliper.SetParent(&car.root, Keep::WorldPose);
            calliper.Add<RotatewithTyre>().tireTransform = &wheel.tyre->GetObject();
        }
    }
}

void AddCabin(const CarParts& car, Durvane::Vehicle& vehicle) {
    auto& interiors = car.root.Add<InteriorSwitcher>();
    interiors.basicInterior = car.basicInterior;
    interiors.detailedInterior = car.detailedInterior;

    auto& instruments = car.root.Add<DurvaneInteriorInstruments>();
    instruments.vehicle = vehicle;
    instruments.steeringWheel = car.steeringWheel;
    instruments.invertSteering = true;  // a negative turn is clockwise, as a right turn is
    instruments.kmhNeedle = car.speedNeedle;
    instruments.rpmNeedle = car.rpmNeedle;
    instruments.rpmAtMaxNeedle = 8000.f;  // as the dial is painted
    instruments.AvatarGameobject = car.driver;

    Object& squeal = car.root.AddChild("Squeal");
    auto& source = squeal.Add<AudioSource>();
    source.clip = sounds::TyreSqueal();
    source.spatial = true;
    source.maxDistance = 300.f;
    auto& skid = squeal.Add<DurvaneSkidSound>();
    skid.vehicle = vehicle;
    skid.maxVolume = 0.45f;
    skid.minVolume = 0.05f;
}

}  // namespace

Template cars::EffectsResource() {
    return {"Effects", [](Object& root) {
                Object& marks = root.AddChild("Skidmarks");
                for (int strip = 1; strip <= 4; ++strip) {
                    // Names count from one, m1 to m4, unlike the wheel indices used for the car's
                    // own parts, which start at zero.
                    marks.AddChild(fmt::format("m{}", strip)).Add<SkidStrip>().maxSections = 768;
                }
                for (int wheel = 1; wheel <= 4; ++wheel) {
                    Object& smoke = root.AddChild(fmt::format("Smoke{}", wheel));
                    looks::AddTyreSmoke(smoke);
                    looks::AddSmokeWisps(smoke.AddChild("Wisps"));
                }
            }};
}

// Call it once for a car, after BuildModel: the lookup of the vehicle is used unchecked, and a
// second call would add a second set of emitters, lamps and sounds.
void cars::FitCarEffects(const CarParts& car) {
    Durvane::Vehicle& vehicle = *car.root.Get<Durvane::Vehicle>();
    auto& effects = car.root.Add<Effects>();
    effects.Vehicle = vehicle;
    // Ascending order matters, since the helpers only append. W must not exceed the four entries
    // of kWheelNames.
    for (int wheel = 0; wheel < Effects::W; ++wheel) AddWheelEffects(car, wheel, effects);
    AddSurfaces(effects);
    effects.CrashClip = sounds::Crash();
    effects.hitParticles = {"Hit Effect", looks::BuildHitEffect};
    effects.Nitro = {.Enabled = true, .Power = 1.6f, .Clip = sounds::Nitro()};
    AddBackfire(car, effects);
    AddLamps(car, effects);
    car.root.Add<CarLightController>().effects = effects;
    HoldCallipers(car);
    AddCabin(car, vehicle);
}
