/*
 * Stands landmarks, roadside rows and scattered things on the map. Landmarks go in
 * unconditionally, while rows and scatters skip a place that is not free. What is placed takes its
 * ground, so earlier calls have priority over later ones.
 */
#include "content/maps/Placement.h"

#include "content/maps/MapSite.h"
#include "content/maps/ground/Paving.h"
#include "content/maps/ground/Terrain.h"
#include "engine/math/Rotation.h"

namespace maps {
namespace {

/// The least room between a scattered thing and any paving, which leaves space to run wide.
constexpr float kRunOff = 7.f;
constexpr float kSinkingDepth = 0.15f;

// Walks along the road and tries one thing after another. With a gap of 4 m and things 10 m wide,
// the first is centred at 7 m and the next at 21 m.
void PlaceRow(MapSite& site, int roadIndex, const MapPlan::Row& row, float side) {
    const MapPlan::Road& road = site.plan.roads[roadIndex];
    for (float distance = row.gap / 2.f; distance < road.path->Length();) {
        const Thing& thing = *site.random.Pick(row.things);
        const Station station = road.path->At(distance + thing.size.x / 2.f);
        // Advances before any test, so a refused place stays empty and the loop still moves on.
        distance += thing.size.x + row.gap;
        const Pose pose{station.Beside(side * (road.HalfWidth() + row.setback + thing.size.z / 2.f), Terrain::kLevel),
                        math::LookRotation(station.Right() * math::Sign(side))};
        if (!row.within.Contains(OnGround(pose.position)) || !site.random.Chance(row.chance)) continue;
        // The median lies in the middle of the road, so the test for free ground beside it does
        // not apply. Instead the median must exist there, with 6 m to spare over the thing's
        // width, and be unoccupied.
        const bool fits = side == 0.f ? HasMedian(site, roadIndex, station.distance, thing.size.x + 6.f) &&
                                            !site.taken.Covers(OnGround(pose.position), thing.size.x)
                                      : site.HasRoomFor(thing, pose);
        if (fits) site.Place(thing, pose);
    }
}

}  // namespace

void PlaceLandmarks(MapSite& site) {
    for (const auto& [thing, pose] : site.plan.landmarks) {
        site.Place(*thing, {pose.position + Vec3(0.f, Terrain::kLevel, 0.f), pose.rotation});
    }
}

void PlaceRows(MapSite& site) {
    for (int road = 0; road < std::ssize(site.plan.roads); ++road) {
        for (const MapPlan::Row& row : site.plan.roads[road].rows) {
            for (const float side : row.sides) PlaceRow(site, road, row, side);
        }
    }
}

void PlaceScatters(MapSite& site, const Terrain* terrain) {
    Random& random = site.random;
    for (const MapPlan::Scatter& scatter : site.plan.scatters) {
        // Aligned scatters run only without a terrain and the others only with one, so the two
        // calls together place each scatter once.
        if (scatter.aligned == (terrain != nullptr)) continue;
        for (int i = 0; i < scatter.count; ++i) {
            const Thing& thing = *random.Pick(scatter.things);
            const Vec2 point = scatter.within.PointAt({random.Value(), random.Value()});
            const float yaw = scatter.aligned ? 90.f * random.Range(0, 4) : random.Range(0.f, 360.f);
            // Sunk a little, so that no gap shows under a base on sloping sand.
            const float height = terrain ? terrain->HeightAt(point) - kSinkingDepth : Terrain::kLevel;
            const Pose pose{InWorld(point, height), math::Euler(0.f, yaw, 0.f)};
            // Adds 7 m on each side: a thing of 2 by 2 m needs 16 by 16 m clear of paving, but
            // only its own plot clear of other things. A failed try is not repeated.
            if (site.paved.Overlaps(Plot::Under(pose, OnGround(thing.size) + 2.f * kRunOff))) continue;
            if (site.HasRoomFor(thing, pose)) site.Place(thing, pose);
        }
    }
}

}  // namespace maps
