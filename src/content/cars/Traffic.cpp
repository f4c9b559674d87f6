/*
 * Sets up a map's traffic: its lanes, and a template for each car listed in the data file. A
 * template builds its car when it is run, from four meshes of falling detail that are cached and
 * shared by cars of the same model and lamp state. Two of these are merged from the detailed
 * geometry and two are made straight from the hull. The slot numbers tie it together, as the
 * meshes, the list of materials and the lamp settings all rely on the same order.
 */
#include "content/cars/Traffic.h"

#include "content/cars/CarMaterials.h"
#include "content/cars/CarParts.h"
#include "content/cars/CarTable.h"
#include "content/cars/model/CarGeometry.h"
#include "content/cars/model/Hull.h"
#include "content/maps/MapLayout.h"
#include "engine/core/RunLocal.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Assets.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/traffic/TrafficSystem.h"

namespace {

constexpr float kFarDistance = 20.f;    // m
constexpr float kSpeckDistance = 70.f;  // m
constexpr float kDotDistance = 140.f;   // m
constexpr float kMass = 1300.f;         // kg

// Indexes both the mesh slots and the materials given to the renderer, so the two must keep this
// order. The blinker has to stay last, because the number of slots is taken from it.
enum Slot { kPaint, kTrim, kChrome, kGlass, kBrake, kHeadlight, kBlinker };

/// The whole car as one mesh. From afar the small finishes join the trim, which saves draw calls.
MeshPtr Merge(int index, bool far) {
    const CarDesign& design = cars::Design(index);
    const CarGeometry& geometry = cars::Geometry(index);
    const CarMeshes& meshes = far ? geometry.far : geometry.near;
    MeshBuilder builder;
    // Sends the part's slot i to the i-th slot listed. A target may be listed twice, as with the
    // blinkers, whose triangles are then joined. The vertices are copied whole, so the indices
    // stay valid.
    const auto add = [&](const Mesh& part, std::initializer_list<Slot> slots, const Pose& pose = {}) {
        Mesh moved;
        moved.vertices = part.vertices;
        moved.slots.resize(kBlinker + 1);
        for (size_t i = 0; i < slots.size(); ++i)
            std::ranges::copy(part.slots[i], std::back_inserter(moved.slots[slots.begin()[i]]));
        builder.Append(moved, math::Compose(pose.position, pose.rotation));
    };

    // From afar, chrome, blinkers and glass all go to the trim, which leaves four slots in use
    // instead of seven. Brake lamps and headlights keep their own so that they can still light up.
    const Slot chrome = far ? kTrim : kChrome;
    const Slot blinker = far ? kTrim : kBlinker;
    add(*meshes.shell, {kPaint, kTrim, chrome});
    for (int end : {0, 1}) add(*meshes.bumpers[end], {kPaint, kTrim, chrome}, {geometry.bumperPivots[end]});
    add(*meshes.lamps, {kBrake, kTrim, kHeadlight, blinker, blinker});

    // Plain hub caps look right without turning.
    const MeshPtr cap = wheels::Rim(
        {design.wheelRadius, design.tyreWidth},
        {.size = design.rim.size, .spokes = 0, .dish = 0.006f, .hub = 0.72f, .color = Color::Hex(0x9A9DA3)}, far);
    for (int wheel = 0; wheel < 4; ++wheel) {
        const bool left = wheel % 2 == 0;
        // Wheels count front left, front right, rear left, rear right, so wheel 2 is on axle 1 and
        // on the left. The left ones are turned half round, not mirrored, which keeps their
        // triangles facing outwards.
        const Pose pose{design.WheelCentre(wheel / 2) * Vec3(left ? -1 : 1, 1, 1), math::Euler(0, 0, left ? 180 : 0)};
        add(*meshes.tyre, {kTrim}, pose);
        add(*cap, {kTrim}, pose);
    }
    builder.SetSlot(kTrim).SetColor(Color::Hex(0xE4E4DE));
    for (const Pose& plate : {geometry.frontPlate, geometry.rearPlate})
        builder.Box(plate.position, {CarParts::kPlateSize, 0.004f});
    builder.SetSlot(kPaint).SetColor(Color::Hex(0x1A232B));
    add(*meshes.glass, {far ? kTrim : kGlass});
    return builder.Build();
}

/// A car that is only a few pixels wide: its bare hull in one draw call, and its lamps if they are lit. A dot is the
/// same from farther off, with fewer steps round the hull.
MeshPtr Speck(int index, bool lampsOn, bool dot) {
    const CarDesign& design = cars::Design(index);
    const Hull hull(design, true, dot);
    Surface body = Surface(hull.wall).Add(hull.deck).Add(hull.roof);
    body.Add(Surface(hull.cabinWall).Coat({Finish::Paint, Color::Gray(0.2f)}));
    MeshBuilder tyres;
    for (int axle : {0, 1})
        tyres.Box(design.WheelCentre(axle), Vec3(design.tyreWidth, Vec2(design.wheelRadius * 1.9f)));
    body.Add(Surface(*tyres.Build(), {Finish::Paint, Color::Gray(0.12f)}));
    const auto addLamp = [&](float corner, float middle, Finish finish, const Color& color) {
        // The lamp covers half the way from the corner to the middle of that end, and is lifted
        // off the hull so that the two do not flicker. Unlit, it counts as paint and needs no draw
        // call of its own.
        const Region lamp = Region().Along(corner, std::lerp(corner, middle, 0.5f)).Up(0.7f, 1.f);
        body.Add(hull.wall.Copy(lamp).Lift(0.03f).Coat({lampsOn ? finish : Finish::Paint, color}));
    };
    addLamp(hull.frontCorner, 0, Finish::Headlight, Color::Gray(0.5f));
    addLamp(hull.rearCorner, hull.perimeter, Finish::Brake, Color::Hex(0xB01014));

    auto mesh = std::make_shared<Mesh>();
    // The same order as the first six slots above, since all levels of detail are drawn with one
    // list of materials.
    for (Finish slot : {Finish::Paint, Finish::Trim, Finish::Chrome, Finish::Glass, Finish::Brake, Finish::Headlight})
        body.AddSlotTo(*mesh, slot);
    return mesh;
}

/// By car index and lamps: near, far, speck and dot.
RunLocal<std::map<std::pair<int, bool>, std::array<MeshPtr, 4>>> models;

void BuildTrafficCar(Object& root, int index, const Color& paint, bool lampsOn) {
    std::array<MeshPtr, 4>& meshes = (*models)[{index, lampsOn}];
    // The lookup adds an empty entry for a new key, so a null first mesh means that none of the
    // four has been built.
    if (!meshes[0])
        meshes = {Merge(index, false), Merge(index, true), Speck(index, lampsOn, false), Speck(index, lampsOn, true)};
    const auto& [near, far, speck, dot] = meshes;

    const CarMaterials& shared = CarMaterials::Get();
    const auto lamp = [&](CarLamp group) { return shared.lamps[static_cast<size_t>(group)]; };
    root.layer = Layer::Traffic;
    auto& renderer = root.Add<MeshRenderer>(
        near, std::vector{CarMaterials::Paint(paint), shared.trim, shared.chrome, shared.darkGlass,
                          lamp(CarLamp::Brake), lamp(CarLamp::Headlight), lamp(CarLamp::BlinkerLeft)});
    // The near mesh serves up to 20 m, the far one up to 70 m, the speck up to 140 m and the dot
    // beyond.
    renderer.levels = {{kFarDistance, far}, {kSpeckDistance, speck}, {kDotDistance, dot}};
    if (lampsOn) renderer.SlotValues(kHeadlight).Set("_EmissiveStrength", 3.f);

    const CarGeometry& geometry = cars::Geometry(index);
    auto& shadow = root.AddChild("Shadow").Add<MeshRenderer>(geometry.shadow, shared.shadow);
    // Without a mesh from 70 m on, the shadow ends where the speck takes over.
    shadow.levels = {{kSpeckDistance, nullptr}};
    shadow.castsShadow = false;

    root.Add<RigidBody>(kMass).SetCenterOfMass({0, 0.55f, 0});
    // A box that reaches low, so that no sports car can wedge its nose underneath.
    const Bounds box{geometry.bounds.min + Vec3(0.02f, 0.2f, 0.05f), geometry.bounds.max - Vec3(0.02f, 0.2f, 0.05f)};
    // For bounds from 0 to 1.5 m in height, the box spans 0.2 to 1.3 m.
    root.Add<BoxCollider>(box.Size(), box.Center());
    auto& car = root.Add<TrafficCar>();
    car.renderer = renderer;
    car.brakeLampSlot = kBrake;
    car.blinkerSlot = kBlinker;
    car.length = geometry.bounds.Size().z;
}

}  // namespace

TrafficSystem& cars::BuildTraffic(const MapLayout& map) {
    auto& traffic = scene::NewObject("Traffic").Add<TrafficSystem>();
    for (const TrafficLane& lane : map.lanes) traffic.lanes.emplace_back(lane.points, lane.speed);
    for (const JsonNode& entry : platform::LoadData("cars/traffic.json").Items()) {
        const int index = entry["car"].Int();
        // A colour that cannot be parsed turns into white instead of dropping the car.
        const Color paint = Color::Parse(entry["color"].String()).value_or(Color::White());
        // Captures by value, because the template outlives this loop; of the map it keeps only the
        // darkness flag, which decides whether the lamps are lit.
        traffic.cars.push_back(
            {"Traffic Car", [=, dark = map.dark](Object& root) { BuildTrafficCar(root, index, paint, dark); }});
    }
    return traffic;
}
