/*
 * Lays flat paint and tyre marks over the asphalt. Straight stripes, dashes, crossings, circles
 * and bays come down to quads from PaintStripe, while PaintSkid builds a fading ribbon along a
 * curve it is handed. AddLaneLine and AddRoadWear pass Draw a callback that models one piece of a
 * stretch, so neighbouring pieces have to agree at the cuts; PaintPad fills a model that its
 * caller provides. Random marks are made for near models only.
 */
#include "content/maps/ground/Markings.h"

#include "content/maps/MapSite.h"
#include "content/maps/looks/Surfaces.h"

namespace maps {
namespace {

constexpr Color kWhitePaint = Color::Hex(0xF2F0E8, 0.92f);
constexpr Color kYellowPaint = Color::Hex(0xF5BE2E, 0.95f);
constexpr Color kRubber = Color::Hex(0x0D0D0F);
constexpr float kLineWidth = 0.18f;
constexpr float kDashLength = 4.5f;
constexpr float kDashSpacing = 12.f;
constexpr float kTyreWidth = 0.26f;
constexpr float kTrackWidth = 1.55f;

void PaintStripe(Model& model, Vec3 from, Vec3 to, float width, const Color& color = kWhitePaint) {
    // Points to the right of the stripe, which needs `from` and `to` to differ on the ground, or
    // there is no direction to normalize. The quad is kPaintQuadWidths times as wide as the stripe
    // asked for.
    const Vec3 side = math::Normalize(math::Cross(math::kUp, to - from)) * (width * kPaintQuadWidths / 2.f);
    model.Use(Surface::Paint, color).Quad(from - side, to - side, to + side, from + side);
}

void PaintSolidLine(Model& model, const Verge& line, const Color& color) {
    constexpr float kHalf = kLineWidth * kPaintQuadWidths / 2.f;
    constexpr Verge::Point kSection[] = {{-kHalf, 0.f, 0.f}, {kHalf, 0.f, 1.f}};
    line.Sweep(model.Use(Surface::Paint), kSection, color);
}

void PaintDashes(Model& model, const Verge& line) {
    // A piece owns the dashes that begin in it and lets the last one run over its end, so no cut
    // shows. From 100 to 121, dashes begin at 108 and 120, and the second goes on to 124.5, or
    // stops at 121 where the line itself ends.
    for (float start = std::ceil(line.from / kDashSpacing) * kDashSpacing; start < line.to; start += kDashSpacing) {
        const float end = line.endsHere ? std::min(start + kDashLength, line.to) : start + kDashLength;
        PaintStripe(model, line.PointAt(line.path->At(start)), line.PointAt(line.path->At(end)), kLineWidth);
    }
}

/// The marks of two rear tyres along a curve, which is given from 0 to 1.
void PaintSkid(Model& model, int steps, const std::function<Vec3(float)>& curve) {
    const float strength = model.random.Range(0.18f, 0.45f);
    MeshBuilder& mesh = model.Use(Surface::Paint);
    for (const float tyre : {-kTrackWidth / 2.f, kTrackWidth / 2.f}) {
        for (int step = 0; step <= steps; ++step) {
            const float share = static_cast<float>(step) / steps;
            const Vec3 point = curve(share);
            // The heading is taken from a point slightly further on, so `curve` is also asked for
            // 1.01 and has to keep moving there.
            const Vec3 right = math::Normalize(math::Cross(math::kUp, curve(share + 0.01f) - point));
            const float half = kTyreWidth * kPaintQuadWidths / 2.f;
            // Fades in from nothing and out again: 0.72 of the strength at a share of 0.1, full
            // from about 0.15 to 0.85, before the random variation.
            mesh.SetColor(kRubber.WithAlpha(strength * std::min(8.f * share * (1.f - share), 1.f) *
                                            model.random.Range(0.65f, 1.f)));
            mesh.AddVertex(point + right * (tyre - half), math::kUp, {0.f, 0.f});
            const uint32_t last = mesh.AddVertex(point + right * (tyre + half), math::kUp, {1.f, 0.f});
            // Each step adds a left and a right vertex, so last - 3 and last - 2 are the previous
            // pair.
            if (step > 0) mesh.AddQuad(last - 3, last - 1, last, last - 2);
        }
    }
}

void PaintSwerves(Model& model, const Verge& piece, float inner, float outer) {
    if (!model.near || piece.to - piece.from < 60.f) return;
    Random& random = model.random;
    for (int i = random.Range(0, 3); i > 0; --i) {
        const float side = random.Sign();
        // At most half the band between `inner` and `outer`, so that a middle always fits and the
        // curve stays inside the band.
        const float swing = random.Range(0.3f, 1.f) * (outer - inner) / 2.f;
        const float middle = random.Range(inner + swing, outer - swing);
        const float phase = random.Range(0.f, math::kTwoPi);
        const float waves = random.Range(4.f, 9.f);
        PaintSkid(model, 28, [&](float share) {
            return piece.path->At(math::LerpUnclamped(piece.from, piece.to, share))
                .Beside(side * (middle + swing * std::sin(phase + waves * share)));
        });
    }
}

void PaintCrossing(Model& model, const Path& path, float distance, float halfWidth) {
    for (float offset = 0.6f - halfWidth + 0.6f; offset < halfWidth - 0.6f; offset += 1.2f) {
        PaintStripe(model, path.At(distance - 1.8f).Beside(offset), path.At(distance + 1.8f).Beside(offset), 0.55f);
    }
}

// Each dash is a straight chord over `share` of its slot, so a share of 1 closes the ring. With 36
// dashes and 0.5, 5 of every 10 degrees are painted.
void PaintCircle(Model& model, Vec2 centre, float radius, int dashes, float share, const Color& color) {
    for (int dash = 0; dash < dashes; ++dash) {
        const auto point = [&](float step) {
            return InWorld(centre + math::Rotate({radius, 0.f}, 360.f * step / dashes));
        };
        PaintStripe(model, point(dash), point(dash + share), kLineWidth * 1.4f, color);
    }
}

void PaintDonuts(Model& model, const Plot& plot, int count) {
    Random& random = model.random;
    for (int i = 0; i < count; ++i) {
        const float room = std::min(plot.size.x, plot.size.y) / 2.f;
        const float radius = random.Range(4.f, room * 0.4f);
        // A donut reaches 1.4 radii from its centre, wander included, so 1.5 radii and 4 m keep
        // the tyres on the pad. In a square of 60 m the radius is at most 12 m, which then leaves
        // the centre 30 - 18 - 4 = 8 m each way. The shorter side needs at least 20 m to keep this
        // from turning negative.
        const Vec2 centre = plot.PointAt(random.InsideUnitCircle() * (plot.size / 2.f - 1.5f * radius - 4.f));
        const Vec2 wander = random.OnUnitCircle() * (radius * 0.4f);
        const float start = random.Range(0.f, 360.f);
        const float sweep = random.Range(250.f, 620.f);
        PaintSkid(model, 40, [&](float share) {
            return InWorld(centre + wander * share + math::Rotate({radius, 0.f}, start + sweep * share));
        });
    }
}

void PaintBays(Model& model, const Plot& plot) {
    constexpr float kBayWidth = 3.f;
    constexpr float kBayDepth = 5.5f;
    constexpr float kRowSpacing = 26.f;
    // Rows keep 16 m from the rim, and bays reach 5.5 m to both sides of a row, which leaves
    // aisles of 26 - 11 = 15 m.
    const Vec2 half = plot.size / 2.f - 16.f;
    const auto at = [&](float x, float y) { return InWorld(plot.PointAt({x, y})); };
    for (float x = -half.x; x <= half.x; x += kRowSpacing) {
        PaintStripe(model, at(x, -half.y), at(x, half.y), kLineWidth, kYellowPaint);
        for (float y = -half.y; y <= half.y; y += kBayWidth)
            PaintStripe(model, at(x - kBayDepth, y), at(x + kBayDepth, y), kLineWidth);
    }
}

}  // namespace

float LineOffset(const MapPlan::Road& road, int line) {
    return std::max(road.InnerEdge() + line * MapPlan::Road::kLaneWidth, kLineWidth);
}

void AddLaneLine(MapSite& site, const MapPlan::Road& road, int line, const Verge& stretch) {
    const bool dashed = line > 0 && line < road.lanes;
    // Applies to solid lines only, as dashes are painted white whatever this says.
    const Color color = line == 0 || road.edge != MapPlan::Edge::Sidewalk ? kYellowPaint : kWhitePaint;
    stretch.Draw(site, Batch::Markings, kDashLength, [dashed, color](Model& model, const Verge& piece) {
        dashed ? PaintDashes(model, piece) : PaintSolidLine(model, piece, color);
    });
}

void AddRoadWear(MapSite& site, const MapPlan::Road& road, const Verge& stretch) {
    constexpr float kCrossingSetback = 4.f;
    const float half = road.HalfWidth();
    // With a painted median, skids may cross the middle: a half width of 8 gives -6 to 6.
    // Otherwise they stay 1 m clear of the inner edge.
    const float inner = road.median == MapPlan::Median::Paint ? 2.f - half : road.InnerEdge() + 1.f;
    const bool crossings = road.edge == MapPlan::Edge::Sidewalk;
    stretch.Draw(site, Batch::Markings, half, [=](Model& model, const Verge& piece) {
        PaintSwerves(model, piece, inner, half - 2.f);
        if (!crossings || !model.near) return;
        if (piece.startsHere) PaintCrossing(model, *piece.path, piece.from + kCrossingSetback, half);
        if (piece.endsHere) PaintCrossing(model, *piece.path, piece.to - kCrossingSetback, half);
    });
}

void PaintPad(Model& model, const MapPlan::Pad& pad) {
    const Plot& plot = pad.plot;
    const float radius = std::min(plot.size.x, plot.size.y) / 2.f;
    switch (pad.use) {
        case MapPlan::Pad::Use::Drifting:
            PaintCircle(model, plot.centre, radius * 0.2f, 32, 1.f, kYellowPaint);
            PaintCircle(model, plot.centre, radius * 0.6f, 36, 0.5f, kWhitePaint);
            if (model.near) PaintDonuts(model, plot, 22);
            break;
        case MapPlan::Pad::Use::Parking:
            PaintBays(model, plot);
            if (model.near) PaintDonuts(model, plot, 8);
            break;
        case MapPlan::Pad::Use::Roundabout:
            PaintCircle(model, plot.centre, pad.IslandRadius() + 0.8f, 48, 1.f, kYellowPaint);
            for (const float share : {0.33f, 0.66f})
                PaintCircle(model, plot.centre, math::Lerp(pad.IslandRadius(), radius, share), 28, 0.4f, kWhitePaint);
            break;
        case MapPlan::Pad::Use::Forecourt: break;
    }
}

}  // namespace maps
