/*
 * Turns the plan's points into the objects that the rules react to: fuel stations, speed cameras,
 * loose props and the triggers around and below the map. Stations and cameras first find the road
 * nearest to their point, then work in a frame whose forward axis points away from that road. The
 * results go into the site's layout as references. Props draw their headings from the site's
 * shared random sequence, so changing their number also changes what is drawn from it afterwards.
 */
#include "content/maps/Fixtures.h"

#include "content/maps/MapSite.h"
#include "content/maps/things/Props.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"

namespace maps {
namespace {

constexpr Vec2 kForecourt{84.f, 52.f};
/// How far a forecourt reaches in under its road, so that its rounded corners leave no notch.
constexpr float kForecourtOverlap = 8.f;
constexpr Vec3 kCanopyPlace{-10.f, 0.f, 2.f};
constexpr Vec3 kTyreBayPlace{26.f, 0.f, 6.f};
constexpr Vec3 kShopPlace{-10.f, 0.f, 33.f};
// In the forecourt's frame x runs along the road and z away from it. The 46 is 4 m beyond half the
// forecourt's width of 84, and with the middle 18 m from the road's edge, z = -12 leaves 6 m to
// the road.
constexpr Vec3 kTotemPlace{46.f, 0.f, -12.f};
/// Between two rows of pumps, pointing along the road.
constexpr Vec3 kRespawnPlace = kCanopyPlace;

constexpr float kCameraHeight = 5.6f;
constexpr float kCameraRange = 24.f;
constexpr float kPropViewDistance = 130.f;
constexpr float kOutOfBoundsDepth = 600.f;

/// A place beside a road.
struct Roadside {
    // Points into the plan's list of roads, so it holds only while no road is added or removed.
    // Adding pads does not disturb it.
    const MapPlan::Road* road = nullptr;
    Station station;
    float side = 1.f;

    /// Its forward axis points away from the road.
    Pose PoseAt(float setback) const {
        return {station.Beside(side * (road->HalfWidth() + setback)), math::LookRotation(station.Right() * side)};
    }
};

// Compares the nearest station of each road and keeps the closest; at equal distances the earlier
// road wins. The sign of the offset along the station's right tells the side. `MapPlan::Load`
// refuses a plan without roads, so for a loaded plan `road` is set on return.
Roadside RoadsideAt(const MapPlan& plan, Vec2 point) {
    Roadside nearest;
    for (const MapPlan::Road& road : plan.roads) {
        const Station station = road.path->NearestTo(point);
        const Vec3 offset = InWorld(point) - station.position;
        if (nearest.road && math::Length(offset) >= math::Distance(InWorld(point), nearest.station.position)) continue;
        nearest = {&road, station, math::Sign(math::Dot(offset, station.Right()))};
    }
    return nearest;
}

Object& AddProp(Object& parent, const PropModel& model, const Pose& pose) {
    Object& prop = parent.AddChild(model.name, pose);
    prop.Add<MeshRenderer>(model.mesh, model.material).levels = {{kPropViewDistance, nullptr}};
    // A sleeping body stays as placed until something disturbs it.
    prop.Add<RigidBody>(model.mass).Sleep();
    prop.Add<ConvexCollider>(model.hull);
    return prop;
}

}  // namespace

void AddFuelStations(MapSite& site) {
    for (const Vec2& point : site.plan.fuelStations) {
        const Roadside roadside = RoadsideAt(site.plan, point);
        // The setback is 52 / 2 - 8 = 18 m, so the forecourt reaches from 8 m inside the road's
        // edge to 44 m beyond it.
        const Pose middle = roadside.PoseAt(kForecourt.y / 2.f - kForecourtOverlap);
        Plot forecourt = Plot::Under(middle, kForecourt);
        forecourt.cornerRadius = kForecourtOverlap;
        const bool inTown = roadside.road->edge == MapPlan::Edge::Sidewalk;
        // Goes to the end of the list, because the first pad must remain the arena.
        site.plan.pads.push_back(
            {forecourt, MapPlan::Pad::Use::Forecourt, inTown ? MapPlan::Edge::Sidewalk : MapPlan::Edge::Sand});

        // Returns the size of the thing it has placed, so that a trigger at the same spot gets
        // exactly its dimensions. The name must be a known one, since the lookup is dereferenced
        // at once.
        const auto place = [&](std::string_view name, Vec3 local) {
            const Thing& thing = *Thing::Named(name);
            site.Place(thing, middle * Pose{local});
            return thing.size;
        };
        place("fuel shop", kShopPlace);
        place("fuel totem", kTotemPlace);
        Object& fuelArea =
            site.AddTrigger("Fuel Area", middle * Pose{kCanopyPlace}, place("fuel canopy", kCanopyPlace));
        Object& tyreArea = site.AddTrigger("Tyre Area", middle * Pose{kTyreBayPlace}, place("tyre bay", kTyreBayPlace));
        Object& respawn =
            site.root.AddChild("Fuel Respawn Point", middle * Pose{kRespawnPlace, math::Euler(0.f, -90.f, 0.f)});
        respawn.tag = "FuelRespawnPoint";
        // All three are references to objects, so a swapped order would still compile: the respawn
        // point belongs between the two areas.
        site.layout.fuelStations.push_back({fuelArea, respawn, tyreArea});
    }
}

void AddSpeedCameras(MapSite& site) {
    for (const Vec2& point : site.plan.speedCameras) {
        const auto roadside = RoadsideAt(site.plan, point);
        const auto& [road, station, side] = roadside;
        const Pose post = roadside.PoseAt(2.f);
        site.Place(*Thing::Named("speed camera"), post);

        // Traffic keeps to the right, so the cars on the camera's side reach this spot before the
        // camera. For a camera at 100 m along the path it is at 76 m on the right side and at 124
        // m on the left.
        const Pose watched = road->path->At(station.distance - side * kCameraRange).PoseBeside(0.f, side);
        Object& trigger = site.AddTrigger("Speed Camera", watched, {2.f * road->HalfWidth(), 4.f, 6.f});
        const Vec3 lens = post.position + math::kUp * kCameraHeight;
        // Aims from the lens down to the road surface, half of the road's half width to the right
        // of the watched spot.
        const Pose head{lens,
                        math::LookRotation(watched.TransformPoint(math::kRight * road->HalfWidth() / 2.f) - lens)};
        // The head is a child of the trigger, so its world pose is first brought into the
        // trigger's space.
        site.layout.speedCameras.push_back({trigger, trigger.AddChild("Head", watched.Inverse() * head)});
    }
}

void AddProps(MapSite& site) {
    // Indexed by `PropGroup::Kind`, so the order must match the enumerators.
    const PropModel models[] = {ConeProp(), BarrelProp(), CrateProp()};
    Object& parent = site.root.AddChild("Props");
    for (const MapPlan::PropGroup& group : site.plan.props) {
        for (int i = 0; i < group.count; ++i) {
            // Both ends get a prop: five stand at 0, 0.25, 0.5, 0.75 and 1 of the way. The divisor
            // is at least 1, so a single prop stands at `from` without a division by zero.
            const Vec2 point = math::Lerp(group.from, group.to, i / std::max(group.count - 1.f, 1.f));
            const Pose pose{InWorld(point), math::Euler(0.f, site.random.Range(0.f, 360.f), 0.f)};
            site.layout.props.push_back(AddProp(parent, models[static_cast<int>(group.kind)], pose));
        }
    }
}

void AddOutOfBounds(MapSite& site) {
    constexpr float kDepth = kOutOfBoundsDepth;
    constexpr float kBelowGround = 4.f;
    const Rect& area = site.plan.area;
    const Vec2 outer = area.Size() + 2.f * kDepth;
    // Each box starts 600 m below the ground and ends at `top`.
    const auto add = [&](Vec2 offset, Vec2 size, float top) {
        const Pose base{InWorld(area.Center() + offset, -kDepth)};
        site.layout.outOfBounds.push_back(site.AddTrigger("Out Of Bounds", base, InWorld(size, kDepth + top)));
    };
    for (const float side : {-1.f, 1.f}) {
        // On an area 1000 m wide the centre is 800 m out, so the box spans 500 to 1300 m and
        // begins right at the edge. This pair also covers the corners, which is why the next one
        // is only as long as the area is wide.
        add({side * (area.width + kDepth) / 2.f, 0.f}, {kDepth, outer.y}, kDepth);
        add({0.f, side * (area.height + kDepth) / 2.f}, {area.width, kDepth}, kDepth);
    }
    // The floor ends 4 m below the ground, so a car on the road does not touch it.
    add({}, area.Size(), -kBelowGround);
}

}  // namespace maps
