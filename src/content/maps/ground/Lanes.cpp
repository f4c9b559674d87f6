/*
 * Places what drives or reappears on the roads by walking each path and writing poses and points
 * to site.layout. Swing links the parts: it bends traffic lanes around a roundabout's island, and
 * a positive result also keeps respawn points off that roundabout. The spawn poses and the arena
 * need at least one road and one pad in the plan, since they use the first of each.
 */
#include "content/maps/ground/Lanes.h"

#include "content/maps/MapSite.h"

namespace maps {
namespace {

constexpr float kPointSpacing = 8.f;
constexpr float kRespawnSpacing = 110.f;
constexpr float kSlotSpacing = 14.f;
constexpr float kPoliceLag = 70.f;
/// Each lane further in is this much faster.
constexpr float kOvertakingGain = 0.12f;
constexpr float kIslandClearance = 1.f;
/// m between a respawn point's lane and the asphalt of a road that crosses
constexpr float kJunctionClearance = 8.f;

/// Whether another road runs through this point of `road`.
bool IsInJunction(const MapPlan& plan, const MapPlan::Road& road, Vec3 position) {
    // `road` has to be the element of plan.roads itself, as it is told apart by address. A copy
    // would find its own original and count as a junction everywhere.
    return std::ranges::any_of(plan.roads, [&](const MapPlan::Road& other) {
        if (&other == &road) return false;
        const Vec3 middle = other.path->NearestTo(OnGround(position)).position;
        return math::Distance(middle, position) < other.HalfWidth() + kJunctionClearance;
    });
}

// Driving against the path uses negative distances, which only a loop wraps round, and the same
// sign flips the offset to keep cars on their own right. Lane 0 is the innermost and fastest: of
// three, it gets 1.24 times the road's speed. Steps halve to 4 m where the lane swings out, since
// the line curves there.
TrafficLane MakeLane(const MapPlan& plan, const MapPlan::Road& road, int lane, float direction) {
    TrafficLane made{.speed = road.speed * (1.f + kOvertakingGain * (road.lanes - 1 - lane))};
    const float length = road.path->Length();
    for (float distance = 0.f; distance < length - 1.f;) {
        const Station station = road.path->At(direction * distance);
        const float swing = Swing(plan, road, station.position);
        made.points.push_back(station.Beside(direction * (road.LaneOffset(lane) + swing)));
        distance += swing > 0.f ? kPointSpacing / 2.f : kPointSpacing;
    }
    return made;
}

void AddRespawnPoints(MapSite& site, Object& parent, const MapPlan::Road& road) {
    for (float distance = kRespawnSpacing / 2.f; distance < road.path->Length(); distance += kRespawnSpacing) {
        const Station station = road.path->At(distance);
        if (Swing(site.plan, road, station.position) > 0.f || IsInJunction(site.plan, road, station.position)) continue;
        for (const float direction : {1.f, -1.f}) {
            Object& point = parent.AddChild("Respawn Point",
                                            station.PoseBeside(direction * road.LaneOffset(road.lanes - 1), direction));
            point.tag = "RespawnPoint";
            site.layout.respawnPoints.push_back(point);
        }
    }
}

void AddSpawnPoses(MapSite& site) {
    const MapPlan::Road& road = site.plan.roads[0];
    const float start = road.path->NearestTo(site.plan.start).distance;
    const auto poseAt = [&](float behind, int lane) {
        return road.path->At(start - behind).PoseBeside(road.LaneOffset(lane % road.lanes));
    };

    MapLayout& layout = site.layout;
    layout.player = poseAt(0.f, 1);
    layout.police = poseAt(kPoliceLag, 0);
    for (int slot = 0; slot < std::ssize(layout.roomSlots); ++slot)
        layout.roomSlots[slot] = poseAt(slot * kSlotSpacing, (slot + 1) % 2);

    const Plot& arena = site.plan.pads[0].plot;
    layout.arena = {InWorld(arena.centre)};
    layout.arenaRadius = std::min(arena.size.x, arena.size.y) / 2.f;
}

}  // namespace

// The full swing, at the centre of the pad, puts the lane's inner edge 1 m outside the island, and
// it eases to 0 at the pad's rim. Halfway out, share * share is 0.25 and about 84% of the swing is
// left.
float Swing(const MapPlan& plan, const MapPlan::Road& road, Vec3 position) {
    for (const MapPlan::Pad& pad : plan.pads) {
        if (pad.use != MapPlan::Pad::Use::Roundabout) continue;
        const float share = math::Distance(OnGround(position), pad.plot.centre) / (pad.plot.size.x / 2.f);
        if (share < 1.f)
            return math::SmoothStep(pad.IslandRadius() + kIslandClearance - road.InnerEdge(), 0.f, share * share);
    }
    return 0.f;
}

void AddLanes(MapSite& site) {
    Object& respawnPoints = site.root.AddChild("Respawn Points");
    for (const MapPlan::Road& road : site.plan.roads) {
        AddRespawnPoints(site, respawnPoints, road);
        if (!road.path->IsLoop()) continue;
        for (const float direction : {1.f, -1.f}) {
            // Three lanes come out in the order 1, 2, 0, so the innermost is last.
            for (int lane = 1; lane <= road.lanes; ++lane)
                site.layout.lanes.push_back(MakeLane(site.plan, road, lane % road.lanes, direction));
        }
    }
    AddSpawnPoses(site);
}

}  // namespace maps
