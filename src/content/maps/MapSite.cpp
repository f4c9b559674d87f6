/*
 * Gathers a map under construction: what is drawn, what is solid and which ground is in use.
 * Pictures go to one renderer per batch as recipes that run later, whereas box colliders, triggers
 * and taken plots exist at once. The road, sand and barrier shapes grow while other code adds to
 * them and become colliders only in `FinishColliders`, which therefore has to come last. The
 * random sequence starts from the plan's seed and is shared by the whole build, so the order of
 * the building steps affects the result.
 */
#include "content/maps/MapSite.h"

#include <climits>

#include "content/maps/Maps.h"
#include "content/maps/looks/Surfaces.h"
#include "engine/physics/Colliders.h"
#include "engine/render/SceneryRenderer.h"

namespace maps {
namespace {

// Set-up of one batch's renderer and its object. The constructor pairs these with the batches by
// index, so a new batch needs an entry at the same position.
struct BatchSettings {
    const char* name;
    Layer layer;
    float cellSize;
    float nearDistance;
    float farDistance;
    bool castsShadow;
};

/// In the order of `Batch`.
constexpr BatchSettings kBatches[] = {{"Horizon", Layer::Scenery, 4096.f, 0.f, math::kInfinity, false},
                                      {"Land", Layer::Ground, 768.f, 420.f, math::kInfinity, false},
                                      {"Paving", Layer::Road, 768.f, 350.f, 2400.f, false},
                                      {"Markings", Layer::Road, 320.f, 150.f, 450.f, false},
                                      {"Furniture", Layer::Detail, 176.f, 100.f, 600.f, true},
                                      {"Buildings", Layer::Scenery, 288.f, 130.f, 1100.f, true},
                                      {"Landmarks", Layer::Scenery, 1024.f, 500.f, math::kInfinity, true}};

/// How far leaves, arms and light may reach past a thing's plot, in metres.
constexpr float kOverhang = 14.f;
constexpr const char* kSolidTag = "Environment";

// Hands the shape's vertices and triangles to a collider on a new child, and returns the child so
// that the caller can tag it.
Object& AddMeshCollider(Object& parent, std::string name, Layer layer, MeshBuilder& shape,
                        PhysicsMaterialPtr material) {
    Object& object = parent.AddChild(std::move(name));
    object.layer = layer;
    object.Add<MeshCollider>(shape.Edit().Positions(), shape.Edit().Indices()).material = std::move(material);
    return object;
}

}  // namespace

// Members are initialised in the order of their declaration. `plan` comes first because the random
// sequence and the plot indices read it; the parameter has been moved from by then and must not be
// used.
MapSite::MapSite(MapPlan mapPlan, Object& root)
    : plan(std::move(mapPlan)),
      root(root),
      random(plan.seed),
      paved(plan.area),
      throughways(plan.area),
      taken(plan.area),
      solids(root.AddChild("Solids")) {
    layout.root = root;
    layout.area = plan.area;
    layout.dark = plan.lampsOn;
    layout.speedBonusKmh = plan.speedBonus.kmh;
    layout.speedBonusPoints = plan.speedBonus.points;

    // One list serves all batches, so a surface has the same index in each of them.
    const std::vector<MaterialPtr> materials = MakeSurfaces(plan);
    for (size_t i = 0; i < batches.size(); ++i) {
        const BatchSettings& settings = kBatches[i];
        Object& object = root.AddChild(settings.name);
        object.layer = settings.layer;
        batches[i] = &object.Add<SceneryRenderer>();
        batches[i]->materials = materials;
        batches[i]->cellSize = settings.cellSize;
        batches[i]->nearDistance = settings.nearDistance;
        batches[i]->farDistance = settings.farDistance;
        batches[i]->castsShadow = settings.castsShadow;
    }
}

void MapSite::Draw(Batch batch, const Bounds& bounds, std::function<void(Model&)> recipe) {
    // Drawn now and not inside the recipe: recipes run when their place is first seen, and that
    // order depends on the camera. This way the shapes do not depend on the route a player takes,
    // and near and far detail start from the same seed.
    const int seed = random.Range(0, INT_MAX);
    // The lamps and the land are copied into the closure because the site is gone when the recipe
    // runs.
    batches[static_cast<size_t>(batch)]->Add(
        bounds, [recipe = std::move(recipe), seed, lampsOn = plan.lampsOn, land = plan.land](
                    MeshBuilder& mesh, SceneryRenderer::Detail detail) {
            Model model(mesh, seed, detail == SceneryRenderer::Detail::Near, lampsOn, land.rock);
            recipe(model);
        });
}

// Compares footprints only: height plays no part, and neither does the overhang.
bool MapSite::HasRoomFor(const Thing& thing, const Pose& pose) const {
    const Plot plot = Plot::Under(pose, OnGround(thing.size));
    return !paved.Overlaps(plot) && !taken.Overlaps(plot);
}

// Does not ask whether there is room. Rows and scatters check beforehand, while landmarks and
// fixtures stand where the plan puts them.
void MapSite::Place(const Thing& thing, const Pose& pose) {
    const Plot plot = Plot::Under(pose, OnGround(thing.size));
    taken.Add(plot);
    AddSolids(thing, pose);
    const Rect extent = plot.Extent().Expanded(kOverhang);
    // A thing of 10 by 10 m gets bounds of 38 by 38 m, unless it is turned, when the extent is
    // larger. They begin 1 m below its base.
    const Bounds bounds{InWorld(extent.Min(), pose.position.y - 1.f),
                        InWorld(extent.Max(), pose.position.y + thing.size.y)};
    // The thing is held by reference and the pose by value, so things must outlive the scenery.
    Draw(thing.batch, bounds, [&thing, pose](Model& model) {
        model.mesh.Push(pose.position, pose.rotation);
        thing.model(model);
        model.mesh.Pop();
    });
}

// The pose marks the middle of the base, so the box is raised by half its height: one 4 m high has
// its centre 2 m up.
Object& MapSite::AddTrigger(std::string name, const Pose& pose, Vec3 size) {
    Object& object = root.AddChild(std::move(name), pose);
    object.layer = Layer::Trigger;
    object.Add<BoxCollider>(size, Vec3(0.f, size.y / 2.f, 0.f)).SetTrigger(true);
    return object;
}

// Call once, when all paving, terrain and barriers have been added, as later additions to the
// shapes would not collide. A map without barriers gets no collider for them. `Minimum` picks the
// lower friction of the two surfaces in contact, so a grippy car body cannot raise it above 0.1.
void MapSite::FinishColliders() {
    AddMeshCollider(root, "Road", Layer::Road, roadSurface, Asphalt());
    AddMeshCollider(root, "Sand", Layer::Ground, sandSurface, Sand());
    if (barriers.VertexCount() == 0) return;
    // Slippery, so that a car that brushes a barrier slides along it.
    const auto steel = std::make_shared<PhysicsMaterial>(
        PhysicsMaterial{.name = "barrier", .friction = 0.1f, .frictionCombine = PhysicsMaterial::Combine::Minimum});
    AddMeshCollider(root, "Barriers", Layer::Scenery, barriers, steel).tag = kSolidTag;
}

// Makes one object per thing with a box for each solid, given by the middle of its base. A thing
// without solids gets no object and can be driven through, though its plot still counts as taken.
void MapSite::AddSolids(const Thing& thing, const Pose& pose) {
    if (thing.solids.empty()) return;
    Object& object = solids.AddChild(std::string(thing.name), pose);
    object.layer = thing.batch == Batch::Furniture ? Layer::Obstacle : Layer::Scenery;
    object.tag = kSolidTag;
    for (const auto& [base, size] : thing.solids) object.Add<BoxCollider>(size, base + Vec3(0.f, size.y / 2.f, 0.f));
}

}  // namespace maps
