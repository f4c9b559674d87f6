/*
 * Turns the rim data into meshes, into objects on a car's wheels and into icons. `MeshRim` does
 * the modelling for both uses: `AddRims` leaves it to a builder on each rim object, and `RimIcon`
 * has it called when the icon is drawn. This deferred work refers to rims by address, which holds
 * because `Rims` fills its list once and never changes it. Meshes are cached by car, so cars that
 * show the same rim do not share one.
 */
#include "content/cars/CarRims.h"

#include <map>

#include "content/cars/CarMaterials.h"
#include "content/cars/CarParts.h"
#include "content/cars/CarTable.h"
#include "content/cars/Cars.h"
#include "content/cars/model/CarDesign.h"
#include "content/cars/model/CarGeometry.h"
#include "engine/math/Pose.h"
#include "engine/math/Rotation.h"
#include "engine/platform/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Render.h"
#include "engine/render/Sky.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Sprite.h"
#include "game/garage/rims/CarRimObject.h"
#include "game/garage/rims/RimApplier.h"

namespace {

constexpr float kFarDistance = 45.f;  // m, as for the rest of the car
constexpr float kCustomRimSize = 0.72f;
constexpr int kIconSize = 256;
/// Far from whatever else is drawn into textures.
constexpr Vec3 kStudio{0, -540, 0};

RimEntry ReadRim(const JsonNode& node) {
    RimEntry rim{.category = node["category"].Enum<RimCategory>({"Black", "Manufacture", "Custom"}),
                 .id = node["id"].Int(),
                 .price = node["price"].Int(),
                 .gold = node["currency"].String() == "gold",
                 .sportRim = node["sportRim"].Bool(false)};
    if (node["style"].IsObject()) rim.style = RimStyle::Read(node["style"]);
    if (node["cars"].IsArray()) rim.cars = node["cars"].As<std::vector<int>>();
    // The data's size is overruled for custom rims, since `CustomTyre` is cut to fit this one size
    // times the tyre scale.
    if (rim.category == RimCategory::Custom && rim.style) rim.style->size = kCustomRimSize;
    return rim;
}

wheels::Size WheelOf(int car) {
    const CarDesign& design = cars::Design(car);
    return {design.wheelRadius, design.tyreWidth};
}

/// Each car's rim meshes are built once a run, when first shown.
MeshPtr RimMesh(const RimEntry& rim, int car, bool coarse) {
    // A rim without a style is the car's own, whose meshes come with the car's geometry.
    if (!rim.style) return coarse ? cars::Geometry(car).far.rim : cars::Geometry(car).near.rim;
    static std::map<std::tuple<const RimEntry*, int, bool>, MeshPtr> built;
    // The key holds the entry's address, so the rim must be an element of `Rims()`. A temporary
    // copy would miss the cache, and a later object at its address could be given the wrong mesh.
    MeshPtr& mesh = built[{&rim, car, coarse}];
    if (!mesh) mesh = wheels::Rim(WheelOf(car), *rim.style, coarse);
    return mesh;
}

MeshRenderer& AddRenderer(Object& object, MeshPtr near, MeshPtr far, const MaterialPtr& material) {
    auto& renderer = object.Add<MeshRenderer>(std::move(near), material);
    renderer.levels = {{kFarDistance, std::move(far)}};
    renderer.castsShadow = false;
    return renderer;
}

/// A rim with its own tyre is the tyre, with the rim as its first child, so that tuning can size the two apart.
void MeshRim(Object& object, const RimEntry& rim, int car) {
    const CarMaterials& materials = CarMaterials::Get();
    Object* face = &object;
    if (cars::BringsOwnTyres(rim, car)) {
        // A custom rim starts on the medium tyre, size 1, whose scale of 1 suits the rim as
        // meshed. A factory rim with its own tyre takes the car's standard one.
        const bool custom = rim.category == RimCategory::Custom;
        const CarGeometry& geometry = cars::Geometry(car);
        AddRenderer(object, custom ? cars::CustomTyre(car, 1) : geometry.near.tyre,
                    custom ? cars::CustomTyre(car, 1, true) : geometry.far.tyre, materials.rubber);
        face = &object.AddChild("Face");
    }
    AddRenderer(*face, RimMesh(rim, car, false), RimMesh(rim, car, true), materials.alloy);
}

std::string NameOf(const RimEntry& rim) {
    return fmt::format("Rim {} {}", RimCategoryName(rim.category), rim.id);
}

void PhotographRim(const RimEntry& rim, int car, const TexturePtr& target) {
    Object& studio = scene::NewObject("Rim Icon", {kStudio});
    studio.layer = Layer::Preview;
    Object& wheel = studio.AddChild("Wheel");
    MeshRim(wheel, rim, car);
    // A rim that relies on the wheel's tyre would be pictured bare, so the car's tyre is added
    // here. It needs no far mesh: the camera stands about 7.4 wheel radii away, some 2.4 m for a
    // radius of 0.33 m, well inside `kFarDistance`.
    if (!cars::BringsOwnTyres(rim, car)) {
        AddRenderer(wheel, cars::Geometry(car).near.tyre, nullptr, CarMaterials::Get().rubber);
    }
    const float radius = cars::Design(car).wheelRadius;
    cars::Photograph(studio, {Vec3(radius * 7.f, radius * 0.9f, radius * 2.2f), math::Euler(8, 252, 0)}, 20.f, target);
}

}  // namespace

namespace cars {

const std::vector<RimEntry>& Rims() {
    static const std::vector<RimEntry> rims = [] {
        std::vector<RimEntry> read;
        for (const JsonNode& node : platform::LoadData("garage/rims.json")["rims"].Items())
            read.push_back(ReadRim(node));
        return read;
    }();
    return rims;
}

bool BringsOwnTyres(const RimEntry& rim, int car) {
    // Category Manufacture with id 0 is the factory rim. The car alone decides whether that one
    // has its own tyre.
    return rim.category == RimCategory::Custom ||
           (rim.category == RimCategory::Manufacture && rim.id == 0 && RimApplier::FactoryRimHasOwnTyres(car));
}

bool IsSportRim(const RimEntry& rim, int car) {
    if (rim.category != RimCategory::Manufacture) return false;
    // A styled rim follows the flag in its data. The car's own rim has no style, so its designed
    // size decides: 0.75 counts as sport, 0.72 does not.
    return rim.style ? rim.sportRim : Design(car).rim.size > 0.74f;
}

MeshPtr CustomTyre(int car, int tyreSize, bool coarse) {
    static std::map<std::tuple<int, int, bool>, MeshPtr> built;
    MeshPtr& mesh = built[{car, tyreSize, coarse}];
    // Sizes outside 0 to 2 are clamped to keep the scale lookup in range. The tyre's opening
    // follows the scaled rim: 0.648, 0.72 and 0.806 for small, medium and large.
    if (!mesh) mesh = wheels::Tyre(WheelOf(car), kCustomRimSize * kRimScales[std::clamp(tyreSize, 0, 2)], coarse);
    return mesh;
}

std::vector<CarRimObject*> AddRims(const CarParts& car) {
    std::vector<CarRimObject*> added;
    for (const RimEntry& rim : Rims()) {
        if (!rim.Fits(car.index)) continue;
        const bool factory = rim.category == RimCategory::Manufacture && rim.id == 0;
        // The wheels are the inner loop, which gives the returned list its order: the third
        // fitting rim on the rear left wheel is at 2 * 4 + 2 = 10.
        for (const WheelParts& wheel : car.wheels) {
            Object& object = wheel.rimMount->AddChild(NameOf(rim));
            object.SetActive(false);  // so that the marker is created once its builder is set
            auto& marker = object.Add<CarRimObject>();
            marker.rimId = rim.id;
            marker.rimCategory = rim.category;
            // The rim may be held by reference because `Rims()` lives on, but the car index is
            // copied, since `CarParts` is gone by the time a rim is first shown.
            marker.buildOnShow = [&rim, index = car.index](Object& shown) { MeshRim(shown, rim, index); };
            if (IsSportRim(rim, car.index)) object.Add<SportRim>();
            // Activation comes last, when the ids, the builder and the sport marker are all in
            // place. The other rims stay inactive and cost no mesh until chosen.
            object.SetActive(factory);
            added.push_back(&marker);
        }
    }
    return added;
}

Sprite RimIcon(const RimEntry& rim, int car) {
    // Drawing happens after this function returns, so `rim` must be an entry of `Rims()` and not a
    // temporary.
    const auto draw = [&rim, car](const TexturePtr& target) { PhotographRim(rim, car, target); };
    return {Texture::LazyTarget(kIconSize, kIconSize, draw), NameOf(rim)};
}

}  // namespace cars
