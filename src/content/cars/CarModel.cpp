/*
 * Builds the object tree of one car and returns CarParts, the pointers by which the other car code
 * finds its objects. BuildModel takes the meshes from the car's geometry and most materials from
 * the shared set. The body comes first, because the light bar, the cabin and the decals' object
 * hang from it, and the wheels come before the rims, which are added to them. Merging is set up
 * once the objects it names exist.
 */
#include "content/cars/CarModel.h"

#include "content/cars/CarMaterials.h"
#include "content/cars/CarRims.h"
#include "content/cars/CarTable.h"
#include "content/cars/model/CarGeometry.h"
#include "engine/math/Rotation.h"
#include "engine/render/MergedParts.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float kFarDistance = 45.f;         // m
// The dials' first mark is painted 130 degrees from upright, and a needle at rest must point at
// it. Change this together with the sweep in PaintDials.
constexpr float kNeedleRest = 130.f;         // degrees
constexpr Vec2 kRedPlateSize{0.16f, 0.06f};  // m
constexpr float kRearCalliperTurn = 135.f;   // degrees about x, behind the axle

// Past kFarDistance the far mesh replaces the near one. A null far mesh leaves nothing to draw
// there, which is what AddDetail relies on.
MeshRenderer& AddPanel(Object& object, MeshPtr near, MeshPtr far, std::vector<MaterialPtr> materials) {
    auto& renderer = object.Add<MeshRenderer>(std::move(near), std::move(materials));
    renderer.levels = {{kFarDistance, std::move(far)}};
    return renderer;
}

/// Something too small to cast a shadow or to be seen from afar.
MeshRenderer& AddDetail(Object& object, MeshPtr mesh, MaterialPtr material) {
    MeshRenderer& renderer = AddPanel(object, std::move(mesh), nullptr, {std::move(material)});
    renderer.castsShadow = false;
    return renderer;
}

void AddBody(CarParts& car, const CarGeometry& geometry) {
    const CarMaterials& materials = CarMaterials::Get();
    const CarMeshes &near = geometry.near, &far = geometry.far;
    // The shell and both bumpers get the same three materials, so one paint material covers the
    // car. It is newly made here, and other cars do not share it.
    const std::vector panels{CarMaterials::Paint(cars::FactoryColor(car.index)), materials.trim, materials.chrome};
    Object& body = *(car.body = &car.root.AddChild("Body"));
    car.shell = &AddPanel(body.AddChild("Shell"), near.shell, far.shell, panels);
    // A bumper's object stands at its pivot, so that it can swing or come loose about that point.
    car.frontBumper =
        &AddPanel(body.AddChild("FrontBumper", {geometry.bumperPivots[0]}), near.bumpers[0], far.bumpers[0], panels);
    car.rearBumper =
        &AddPanel(body.AddChild("RearBumper", {geometry.bumperPivots[1]}), near.bumpers[1], far.bumpers[1], panels);
    car.glass = &AddPanel(body.AddChild("Glass"), near.glass, far.glass, {materials.glass});
    car.lamps =
        &AddPanel(body.AddChild("Lamps"), near.lamps, far.lamps, {materials.lamps.begin(), materials.lamps.end()});
    car.lamps->castsShadow = false;

    const Vec2 half = CarParts::kPlateSize / 2.f;
    const MeshPtr plate = MeshBuilder().Quad({-half, 0}, {-half.x, half.y, 0}, {half, 0}, {half.x, -half.y, 0}).Build();
    // The geometry gives the plate's pose relative to the body, but the plate hangs from the
    // bumper so as to move with it. Taking off the pivot converts it: with a pivot at z = 2.0, a
    // plate at z = 2.1 ends up at 0.1. The rear plate hangs from the body and needs no such step.
    const Pose frontPlate = Pose{-geometry.bumperPivots[0]} * geometry.frontPlate;
    car.frontPlate =
        &AddDetail(car.frontBumper->GetObject().AddChild("FrontPlate", frontPlate), plate, materials.plate);
    car.rearPlate = &AddDetail(body.AddChild("Plate", geometry.rearPlate), plate, materials.plate);

    // Looking into the car, so that its local x runs to the car's left.
    const Vec2 small = kRedPlateSize / 2.f;
    const MeshPtr red =
        MeshBuilder().Quad({-small, 0}, {-small.x, small.y, 0}, {small, 0}, {small.x, -small.y, 0}).Build();
    // Half of each plate plus a gap of 4 cm. The red plate is 0.16 m wide, so its centre lies 0.12
    // m beyond the edge of the number plate.
    const Pose beside{{half.x + small.x + 0.04f, 0.f, -0.004f}};
    car.redPlate = &AddDetail(car.frontPlate->GetObject().AddChild("RedPlate", beside), red, materials.redPlate);
}

void AddLightBar(CarParts& car, const CarGeometry& geometry) {
    Object& bar = car.body->AddChild("LightBar", {geometry.roofTop + Vec3(0, 0.035f, 0.15f)});
    MeshBuilder builder;
    builder.SetColor(Color::Hex(0x18191C))
        .Box({0, 0, 0}, {1.08f, 0.025f, 0.22f})
        .Box({0, 0.04f, 0}, {0.14f, 0.075f, 0.2f});
    for (float side : {-1.f, 1.f}) builder.Box({side * 0.46f, -0.05f, 0}, {0.05f, 0.1f, 0.16f});
    bar.Add<MeshRenderer>(builder.Build(), CarMaterials::Get().trim);

    // A lathe turns its profile about y, so the quarter turn about z lays the lens across the car.
    // The scale of 0.45 flattens it from 0.1 m to 0.045 m above and below its middle, which is why
    // the beacons sit at a height of 0.048 m on the bar.
    const MeshPtr lens =
        builder.SetColor(Color::White())
            .Push(Vec3(0), math::Euler(0, 0, 90), {0.45f, 1, 1})
            .Lathe({{0, -0.24f}, {0.08f, -0.23f}, {0.1f, -0.19f}, {0.1f, 0.19f}, {0.08f, 0.23f}, {0, 0.24f}}, 8)
            .Build();
    const auto addBeacon = [&](const char* name, float x, const Color& color) {
        const MaterialPtr glow = Material::Create({.shading = Shading::Glossy,
                                                   .color = color.Shaded(0.6f),
                                                   .gloss = 0.9f,
                                                   .emission = color,
                                                   .emissiveStrength = 0.15f});
        return &bar.AddChild(name, {{x, 0.048f, 0}}).Add<MeshRenderer>(lens, glow);
    };
    car.redBeacon = addBeacon("Red", -0.3f, Color::Hex(0xFF1A1A));
    car.blueBeacon = addBeacon("Blue", 0.3f, Color::Hex(0x1A50FF));
}

void AddInterior(CarParts& car, const Cabin& cabin) {
    const CarMaterials& materials = CarMaterials::Get();
    car.basicInterior = &car.body->AddChild("BasicInterior");
    AddDetail(*car.basicInterior, cabin.seats, materials.cloth);
    // Both interiors are built, but only the detailed one starts out visible; InteriorSwitcher
    // receives the two on a drivable car.
    car.basicInterior->SetActive(false);

    Object& inside = *(car.detailedInterior = &car.body->AddChild("DetailedInterior"));
    AddDetail(inside.AddChild("Seats"), cabin.seats, materials.cloth);
    AddDetail(inside.AddChild("Lining"), cabin.lining, materials.cloth);
    AddDetail(inside.AddChild("Dashboard"), cabin.dashboard, materials.trim);
    AddDetail(inside.AddChild("Dials"), cabin.dials, materials.dials);
    AddDetail(*(car.steeringWheel = &inside.AddChild("SteeringWheel", cabin.steeringPose)), cabin.steeringWheel,
              materials.trim);
    const auto addNeedle = [&](const char* name, Vec3 dial) {
        // Set 3 mm in front of the dial, towards the driver, since in the same plane the two would
        // flicker through each other.
        Object& needle = inside.AddChild(name, {dial - Vec3(0, 0, 0.003f), math::Euler(0, 0, kNeedleRest)});
        AddDetail(needle, cabin.needle, materials.needle);
        return &needle;
    };
    car.speedNeedle = addNeedle("SpeedNeedle", cabin.speedDial);
    car.rpmNeedle = addNeedle("RpmNeedle", cabin.rpmDial);
}

WheelParts AddWheel(const CarParts& car, const CarGeometry& geometry, int axle, bool left) {
    const CarMaterials& materials = CarMaterials::Get();
    // The design gives the right-hand wheel; a negative x mirrors the centre to the left.
    const Vec3 centre = car.design.WheelCentre(axle) * Vec3(left ? -1 : 1, 1, 1);
    // The wheel's parts are modelled facing right. Half a turn about z faces them left, and unlike
    // a mirroring scale it does not turn the triangles inside out.
    const Pose outward{.rotation = math::Euler(0, 0, left ? 180 : 0)};
    WheelParts parts{.wheel = &car.root.AddChild(fmt::format("{}{}Wheel", axle, left ? 'L' : 'R'), {centre})};
    Object& tyre = parts.wheel->AddChild("Tyre");
    parts.tyre = &AddPanel(tyre, geometry.near.tyre, geometry.far.tyre, {materials.rubber});
    parts.tyre->castsShadow = false;
    parts.rimMount = &tyre.AddChild("RimMount", outward);
    // Until the rims say otherwise, the brakes that go with the car's own rim.
    const bool sport = cars::IsSportRim(cars::Rims().front(), car.index);
    parts.disc =
        &AddDetail(tyre.AddChild("Disc", outward), geometry.disc, sport ? materials.sportDisc : materials.oldDisc);
    // The turn about the axle is applied first and the outward turn after it, so the calliper
    // moves around the disc before the whole is faced left or right.
    const Pose calliper{.rotation = outward.rotation * math::Euler(axle == 1 ? kRearCalliperTurn : 0.f, 0, 0)};
    parts.caliper = &AddDetail(tyre.AddChild("Caliper", calliper), geometry.caliper, materials.trim);
    parts.sportCaliper = &AddDetail(tyre.AddChild("SportCaliper", calliper), geometry.sportCaliper, materials.trim);
    // Both styles are always built, and exactly one of them starts enabled.
    parts.caliper->SetEnabled(!sport);
    parts.sportCaliper->SetEnabled(sport);
    return parts;
}

void AddAnchors(CarParts& car, const CarGeometry& geometry) {
    const CarDesign& design = car.design;
    const Vec3 eyes = geometry.cabin.eyes;
    car.head = &car.root.AddChild("Head", {eyes});
    car.driver = &car.head->AddChild("Driver");
    AddDetail(*car.driver, geometry.cabin.driver, CarMaterials::Get().cloth);
    // The driver is hidden until something shows it; AddCabin hands it to the instruments.
    car.driver->SetActive(false);
    car.dashboardCamera = &car.root.AddChild(
        "DashboardCamera", {{0, design.cowl + 0.2f, std::lerp(design.CowlZ(), design.RoofFrontZ(), 0.62f)}});
    // Half a turn about y points each exhaust backwards. AddBackfire copies this pose for its
    // flames.
    for (const Vec3& mouth : geometry.exhausts)
        car.exhausts.push_back(&car.root.AddChild("Exhaust", {mouth, math::Euler(0, 180, 0)}));
    // Halfway along the bonnet and 0.7 of the way up from nose to cowl: with heights of 0.6 m and
    // 0.9 m, that is 0.81 m.
    car.engineBay = &car.root.AddChild(
        "EngineBay", {{0, std::lerp(design.nose, design.cowl, 0.7f), std::lerp(design.NoseZ(), design.CowlZ(), 0.5f)}});
    car.nameTag = &car.root.AddChild("NameTag", {geometry.roofTop + Vec3(0, 0.7f, 0)});
    car.decals = &car.body->AddChild("Decals");
    car.shadow = &car.root.AddChild("Shadow").Add<MeshRenderer>(geometry.shadow, CarMaterials::Get().shadow);
    car.shadow->castsShadow = false;
}

}  // namespace

CarParts cars::BuildModel(Object& root, int index) {
    const CarGeometry& geometry = Geometry(index);
    CarParts car{.index = index, .design = Design(index), .root = root, .bounds = geometry.bounds};
    AddBody(car, geometry);
    if (car.design.Has("lightBar")) AddLightBar(car, geometry);
    AddInterior(car, geometry.cabin);
    // Wheels 0 and 1 are the front left and right, 2 and 3 the rear ones. The tuning, the clouds
    // and the wheel names depend on this order.
    for (int wheel = 0; wheel < 4; ++wheel) car.wheels[wheel] = AddWheel(car, geometry, wheel / 2, wheel % 2 == 0);
    car.rims = cars::AddRims(car);
    // Each wheel's parts spin and steer with it, and the callipers steer alone: one draw a material for the four.
    std::vector<Ref<Object>> wheels;
    for (const WheelParts& wheel : car.wheels) {
        // The callipers are listed beside their wheel although they start out under its tyre,
        // because HoldCallipers later moves them to the root. Four wheels give 12 entries.
        wheels.insert(wheels.end(), {wheel.wheel, &wheel.caliper->GetObject(), &wheel.sportCaliper->GetObject()});
    }
    root.Add<MergedRenderers>(std::move(wheels));
    AddAnchors(car, geometry);
    // The panels, lamps, plates and cabin hold still on the body but for the steering wheel, the needles and a
    // bumper that a crash shakes loose.
    car.body->Add<MergedRenderers>(std::vector<Ref<Object>>{car.body});
    return car;
}
