/*
 * Builds what borders the asphalt by sweeping short cross-sections along a Verge. A shape that
 * wheels can meet goes straight into a collision mesh, site.roadSurface or site.barriers, in a
 * simple form, and its visible form goes to Draw as a callback that models one piece at a time. In
 * those callbacks model.near picks the detail: low features vanish from the far model, while rails
 * and barriers stay. AddEdge, AddMedian and AddIsland choose the parts, and the last two share
 * AddLawn.
 */
#include "content/maps/ground/Edges.h"

#include "content/maps/MapSite.h"
#include "content/maps/ground/Terrain.h"

namespace maps {
namespace {

using Point = Verge::Point;

/// Low and sloped, so that a drifting car rides over it.
constexpr float kKerbHeight = 0.09f;
constexpr float kSidewalkWidth = 4.f;
constexpr float kSidewalkRepeat = 4.f;
constexpr float kGrassRepeat = 7.f;
constexpr float kDriftRepeat = 30.f;
constexpr float kMedianHalfWidth = 2.6f;
constexpr float kRailSetback = 1.2f;
constexpr float kPostSpacing = 4.f;
constexpr Color kSteel = Color::Hex(0xC9CCCE);
constexpr Color kConcrete = Color::Hex(0xD9D2C4);

// Climbs the kerb within 0.2 m, runs level to 4 m out and meets the terrain's level at 4.3 m,
// which closes the outer side.
constexpr Point kSidewalk[] = {{0.f, 0.f, 0.01f, 0.8f},
                               {0.2f, kKerbHeight, 0.06f},
                               {kSidewalkWidth, kKerbHeight, 0.98f},
                               {kSidewalkWidth + 0.3f, Terrain::kLevel, 0.99f, 0.9f}};
constexpr Point kKerb[] = {{0.f, 0.f, 0.01f, 0.8f}, {0.2f, kKerbHeight, 0.06f}, {0.9f, kKerbHeight, 0.23f}};
constexpr float kKerbWidth = kKerb[2].out;
// Reaches 1.9 m back over the asphalt and 1.5 m beyond, so the seam between road and desert is
// covered.
constexpr Point kDriftedSand[] = {{-1.9f, 0.f, 0.f}, {1.5f, 0.f, 1.f}};
constexpr Point kRail[] = {
    {0.06f, 0.42f, 0.f, 0.85f}, {0.f, 0.5f}, {0.05f, 0.6f, 0.f, 0.7f}, {0.f, 0.7f}, {0.06f, 0.8f}};
constexpr Point kFarRail[] = {{0.f, 0.42f, 0.f, 0.8f}, {0.06f, 0.8f}};
constexpr Point kRailBack[] = {{0.06f, 0.8f}, {0.07f, 0.42f, 0.f, 0.8f}};
constexpr Point kBarrier[] = {{-0.45f, 0.f, 0.f, 0.75f}, {-0.2f, 0.3f, 0.f, 0.95f}, {-0.12f, 0.95f}, {0.12f, 0.95f},
                              {0.2f, 0.3f, 0.f, 0.95f},  {0.45f, 0.f, 0.f, 0.75f}};
constexpr Point kWall[] = {{-0.3f, -0.1f}, {-0.3f, 1.1f}, {0.3f, 1.1f}, {0.3f, -0.1f}};

Verge Moved(Verge verge, float side, float offset) {
    verge.side = side;
    verge.offset = offset;
    return verge;
}

/// Calls `place` at each multiple of `spacing` along a piece.
void ForEachStep(const Verge& piece, float spacing, const std::function<void(const Station&)>& place) {
    // Multiples count from the start of the path, not of the piece, so the spacing carries on
    // across cuts. With a spacing of 4, a piece from 10 to 18 gets 12 and 16, and the next one
    // begins at 20. A step exactly at the end belongs to the following piece.
    for (float distance = std::ceil(piece.from / spacing) * spacing; distance < piece.to; distance += spacing)
        place(piece.path->At(distance));
}

void AddSidewalk(MapSite& site, const Verge& rim) {
    rim.Sweep(site.roadSurface, kSidewalk, {}, kSidewalkWidth);
    rim.Draw(site, Batch::Paving, 2.f * kSidewalkWidth, [](Model& model, const Verge& piece) {
        if (model.near) piece.Sweep(model.Use(Surface::Sidewalk), kSidewalk, {}, kSidewalkWidth, kSidewalkRepeat);
    });
}

void AddDriftedSand(MapSite& site, const Verge& rim) {
    rim.Draw(site, Batch::Markings, 2.f, [sand = site.plan.land.sand](Model& model, const Verge& piece) {
        if (model.near) piece.Sweep(model.Use(Surface::DriftedSand), kDriftedSand, sand, 0.f, kDriftRepeat);
    });
}

void ModelGuardrail(Model& model, const Verge& piece) {
    MeshBuilder& mesh = model.Use(Surface::Plain);
    piece.Sweep(mesh, model.near ? std::span<const Point>(kRail) : kFarRail, kSteel);
    piece.Sweep(mesh, kRailBack, kSteel);
    if (!model.near) return;
    model.Use(Surface::Plain, kSteel.Shaded(0.7f));
    ForEachStep(piece, kPostSpacing, [&](const Station& at) {
        model.Beam(piece.PointAt(at, 0.16f, -0.1f), piece.PointAt(at, 0.16f, 0.76f), 0.13f);
    });
}

void AddGuardrail(MapSite& site, const Verge& rim) {
    constexpr float kMouth = 14.f;
    Verge line = Moved(rim, rim.side, rim.offset + kRailSetback);
    line.from += rim.startsHere ? kMouth : 0.f;
    line.to -= rim.endsHere ? kMouth : 0.f;
    // Only bends are guarded, which leaves the desert open along the straights.
    const auto bendsAway = [&](const Station& at) {
        constexpr float kReach = 70.f;
        // Compares the headings 70 m ahead and behind. In a right-hand bend their difference
        // points right, so only side -1, the outer one, comes out negative. The limit of -0.02 is
        // met by bends of up to about 7000 m radius, since 140 / 7000 = 0.02.
        return rim.side *
                   math::Dot(rim.path->At(at.distance + kReach).forward - rim.path->At(at.distance - kReach).forward,
                             at.Right()) <
               -0.02f;
    };
    // Trimming 14 m at both ends can leave nothing of a short rim.
    if (line.to <= line.from) return;
    for (const Verge& rail : line.Where(bendsAway)) {
        // The wall is 0.6 m thick, so moving it out by 0.3 m puts its near face on the line of the
        // rail.
        Moved(rail, rail.side, rail.offset + kWall[2].out).Sweep(site.barriers, kWall, {});
        rail.Draw(site, Batch::Furniture, 1.f, ModelGuardrail);
    }
}

void ModelBarrier(Model& model, const Verge& piece) {
    constexpr float kReflectorSpacing = 12.f;
    piece.Sweep(model.Use(Surface::Plain), kBarrier, kConcrete, 3.f);
    if (!model.near) return;
    ForEachStep(piece, kReflectorSpacing, [&](const Station& at) {
        if (at.distance < piece.from + 3.f || at.distance > piece.to - 3.f) return;
        model.Use(Surface::Plain, Color::Hex(0xFFB020));
        model.Beam(at.Beside(0.f, 0.9f), at.Beside(0.f, 1.2f), 0.14f);
    });
}

/// A kerb along `rim`, and a lawn from there to `width` metres out.
void AddLawn(MapSite& site, const Verge& rim, float width) {
    // `width` has to exceed the kerb's 0.9 m, or the lawn would fold back over it.
    const std::array<Point, 2> lawn = {
        {{kKerbWidth, kKerbHeight, 0.f}, {width, kKerbHeight, (width - kKerbWidth) / kGrassRepeat}}};
    const Point solid[] = {kKerb[0], kKerb[1], lawn[1]};
    rim.Sweep(site.roadSurface, solid, {}, kKerbWidth);
    rim.Draw(site, Batch::Paving, width, [lawn](Model& model, const Verge& piece) {
        if (!model.near) return;
        piece.Sweep(model.Use(Surface::Sidewalk), kKerb, {}, kKerbWidth, kSidewalkRepeat);
        piece.Sweep(model.Use(Surface::Grass), lawn, {}, kKerbWidth, kGrassRepeat);
    });
}

}  // namespace

void AddEdge(MapSite& site, MapPlan::Edge edge, const Verge& rim) {
    if (edge == MapPlan::Edge::Sidewalk) return AddSidewalk(site, rim);
    AddDriftedSand(site, rim);
    if (edge == MapPlan::Edge::Guardrail) AddGuardrail(site, rim);
}

void AddMedian(MapSite& site, MapPlan::Median median, const Verge& middle) {
    if (median == MapPlan::Median::Planted) {
        // The negative offset starts each half 2.6 m across the middle, on the far side from
        // `side`, and its lawn grows back to the centre line, where the two meet.
        for (const float side : {-1.f, 1.f}) AddLawn(site, Moved(middle, side, -kMedianHalfWidth), kMedianHalfWidth);
        return;
    }
    middle.Sweep(site.barriers, kWall, {}, 3.f);
    middle.Draw(site, Batch::Furniture, 1.f, ModelBarrier);
}

void AddIsland(MapSite& site, const Verge& rim, float radius) {
    AddLawn(site, rim, radius);
}

}  // namespace maps
