/*
 * Lays the asphalt of roads and pads, for collision and for the eye, and hands their rims and
 * lines to the edge and marking functions. IndexPaving first enters the road segments and pads in
 * two plot indexes: site.paved holds them all, site.throughways only roads and roundabouts.
 * PaveRoad and PavePad then ask these indexes where another owner's paving lies, and Verge::Where
 * cuts each line into the stretches that remain. An owner number keeps a road or pad from being
 * cut by its own plots.
 */
#include "content/maps/ground/Paving.h"

#include "content/maps/MapSite.h"
#include "content/maps/ground/Edges.h"
#include "content/maps/ground/Markings.h"

namespace maps {
namespace {

using Road = MapPlan::Road;

/// Metres that one repeat of each texture covers.
constexpr float kLaneRepeat = 24.f;
constexpr float kAsphaltRepeat = 9.f;
constexpr float kSegmentOverlap = 1.f;
constexpr float kJunctionMargin = 1.5f;
constexpr float kColliderStep = 48.f;
/// A median opens this often, for U-turns.
constexpr float kTurnSpacing = 420.f;
constexpr float kTurnWidth = 34.f;
constexpr float kMedianSetback = 7.f;

// Runs clockwise seen from above, so the right of the path faces into the plot: side -1 leads
// outwards and side 1 to the middle. With a corner radius of half the size, a square's outline
// becomes a circle, as for an island.
std::shared_ptr<const Path> OutlineOf(const Plot& plot) {
    std::vector<Path::Corner> corners;
    for (const Vec2& corner : {Vec2(-1.f, -1.f), Vec2(-1.f, 1.f), Vec2(1.f, 1.f), Vec2(1.f, -1.f)}) {
        corners.push_back({plot.PointAt(corner * plot.size / 2.f), plot.cornerRadius});
    }
    return std::make_shared<Path>(corners, true);
}

/// Its texture is fixed to the world, so that it looks the same wherever two pieces overlap.
uint32_t AddAsphaltVertex(MeshBuilder& mesh, Vec3 point) {
    return mesh.AddVertex(point, math::kUp, OnGround(point) / kAsphaltRepeat);
}

void LayAsphalt(MeshBuilder& mesh, const Verge& middle, float halfWidth) {
    bool first = true;
    for (const Station& station : middle.path->Cut(middle.from, middle.to, kColliderStep)) {
        AddAsphaltVertex(mesh, station.Beside(-halfWidth));
        const uint32_t last = AddAsphaltVertex(mesh, station.Beside(halfWidth));
        if (!std::exchange(first, false)) mesh.AddQuad(last - 3, last - 1, last, last - 2);
    }
}

// A fan around `centre`. The cut ends at the full length, so its last station repeats the first
// and closes the fan.
void LayAsphalt(MeshBuilder& mesh, const Path& outline, Vec2 centre) {
    const uint32_t hub = AddAsphaltVertex(mesh, InWorld(centre));
    for (const Station& station : outline.Cut(0.f, outline.Length(), kColliderStep)) {
        const uint32_t rim = AddAsphaltVertex(mesh, station.position);
        if (rim > hub + 1) mesh.AddTriangle(hub, rim - 1, rim);
    }
}

void LayLanes(Model& model, const Verge& middle, float halfWidth, float innerEdge) {
    if (!model.near) return LayAsphalt(model.Use(Surface::Asphalt), middle, halfWidth);
    // The texture counts in lanes from the inner edge, so whole numbers fall on the lane
    // boundaries. Both halves share this section, mirrored by `side`.
    const Verge::Point section[] = {{0.f, 0.f, -innerEdge / Road::kLaneWidth},
                                    {halfWidth, 0.f, (halfWidth - innerEdge) / Road::kLaneWidth}};
    for (const float side : {-1.f, 1.f}) {
        Verge half = middle;
        half.side = side;
        half.Sweep(model.Use(Surface::Lanes), section, Color::White(), 0.f, kLaneRepeat);
    }
}

// Roads take the numbers from 0 upwards, equal to their index in the plan, and pads go on from
// there: after 3 roads, the first pad is 3. The number is also written to the plan's pads, where
// PavePad reads it.
void IndexPaving(MapSite& site) {
    int owner = 0;
    for (const Road& road : site.plan.roads) {
        const std::vector<Station> stations = road.path->Cut(0.f, road.path->Length(), 4.f * kColliderStep);
        for (size_t i = 1; i < stations.size(); ++i) {
            const Vec2 from = OnGround(stations[i - 1].position);
            const Vec2 to = OnGround(stations[i].position);
            // Segments reach 1 m past both ends, since straight plots would leave wedges open on
            // the outside of a bend.
            const Vec2 size(2.f * road.HalfWidth(), math::Distance(from, to) + 2.f * kSegmentOverlap);
            const Plot plot{(from + to) / 2.f, math::Normalize(to - from), size, 0.f, owner};
            site.paved.Add(plot);
            site.throughways.Add(plot);
        }
        ++owner;
    }
    for (MapPlan::Pad& pad : site.plan.pads) {
        pad.plot.owner = owner++;
        site.paved.Add(pad.plot);
        if (pad.use == MapPlan::Pad::Use::Roundabout) site.throughways.Add(pad.plot);
    }
}

/// The stretches of a verge that no plot of another owner lies on.
std::vector<Verge> Uncovered(const PlotIndex& plots, const Verge& verge, int owner) {
    return verge.Where([&](const Station& at) { return !plots.Covers(OnGround(verge.PointAt(at)), 0.f, owner); });
}

// `index` is also the owner of the road's plots. Junctions and open stretches come from one test
// and its opposite, so together they cover the road: junctions get plain asphalt, the rest lanes
// and wear.
void PaveRoad(MapSite& site, int index) {
    const Road& road = site.plan.roads[index];
    const float half = road.HalfWidth();
    const Verge middle = Verge::Along(road.path, 1.f, 0.f);
    LayAsphalt(site.roadSurface, middle, half);

    const auto isJunction = [&](const Station& at) {
        return std::ranges::any_of(std::array{-half, 0.f, half}, [&](float offset) {
            return site.throughways.Covers(OnGround(at.Beside(offset)), kJunctionMargin, index);
        });
    };
    for (const Verge& junction : middle.Where(isJunction)) {
        junction.Draw(site, Batch::Paving, half, [half](Model& model, const Verge& piece) {
            LayAsphalt(model.Use(Surface::Asphalt), piece, half);
        });
    }
    for (const Verge& open : middle.Where(std::not_fn(isJunction))) {
        open.Draw(site, Batch::Paving, half, [half, inner = road.InnerEdge()](Model& model, const Verge& piece) {
            LayLanes(model, piece, half, inner);
        });
        AddRoadWear(site, road, open);
    }

    for (const float side : {-1.f, 1.f}) {
        // Edges give way to all other paving, so a forecourt is open to the road, while lane lines
        // give way to throughways only and run on past it.
        for (const Verge& rim : Uncovered(site.paved, Verge::Along(road.path, side, half), index))
            AddEdge(site, road.edge, rim);
        for (int line = 0; line <= road.lanes; ++line) {
            const Verge paint = Verge::Along(road.path, side, LineOffset(road, line));
            for (const Verge& stretch : Uncovered(site.throughways, paint, index))
                AddLaneLine(site, road, line, stretch);
        }
    }
    for (const Verge& stretch : middle.Where([&](const Station& at) { return HasMedian(site, index, at.distance); })) {
        AddMedian(site, road.median, stretch);
    }
}

void PavePad(MapSite& site, const MapPlan::Pad& pad) {
    const auto outline = OutlineOf(pad.plot);
    const Vec2 centre = pad.plot.centre;
    const Rect extent = pad.plot.Extent();
    const Bounds bounds{InWorld(extent.Min(), -1.f), InWorld(extent.Max(), 1.f)};
    LayAsphalt(site.roadSurface, *outline, centre);
    // The callback holds a shared pointer to the outline, so the path lives as long as the
    // callback does.
    site.Draw(Batch::Paving, bounds,
              [outline, centre](Model& model) { LayAsphalt(model.Use(Surface::Asphalt), *outline, centre); });
    site.Draw(Batch::Markings, bounds, [pad](Model& model) { PaintPad(model, pad); });
    for (const Verge& rim : Uncovered(site.paved, Verge::Along(outline, -1.f, 0.f), pad.plot.owner))
        AddEdge(site, pad.edge, rim);

    const float radius = pad.IslandRadius();
    if (radius > 0.f)
        AddIsland(
            site,
            Verge::Along(OutlineOf({.centre = centre, .size = Vec2(2.f * radius), .cornerRadius = radius}), 1.f, 0.f),
            radius);
}

}  // namespace

// The index has to be complete before the first road is paved, or that road would run its edges
// and lines across those not yet entered.
void Pave(MapSite& site) {
    IndexPaving(site);
    for (int road = 0; road < std::ssize(site.plan.roads); ++road) PaveRoad(site, road);
    for (const MapPlan::Pad& pad : site.plan.pads) PavePad(site, pad);
}

bool HasMedian(const MapSite& site, int road, float distance, float margin) {
    const Road& planned = site.plan.roads[road];
    if (planned.median == MapPlan::Median::Paint) return false;
    // Each opening covers the first 34 m of every 420, and `margin` widens it at both ends: with
    // 5, from -5 to 39 m.
    if (math::Repeat(distance + margin, kTurnSpacing) < kTurnWidth + 2.f * margin) return false;
    const Station station = planned.path->At(distance);
    // A side road that ends at the edge needs an opening too.
    return std::ranges::none_of(std::array{-1.f, 0.f, 1.f}, [&](float side) {
        return site.throughways.Covers(OnGround(station.Beside(side * planned.HalfWidth() / 2.f)),
                                       kMedianSetback + margin, road);
    });
}

}  // namespace maps
