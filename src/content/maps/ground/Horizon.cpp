#include "content/maps/ground/Horizon.h"

#include "content/maps/MapSite.h"
#include "content/maps/ground/Terrain.h"
#include "engine/math/Noise.h"

namespace maps {
namespace {

constexpr float kPlainWidth = 9000.f;
constexpr int kColumns = 264;
/// Each ring is drawn in this many arcs, so that a picture leaves out those behind the camera.
constexpr int kArcs = 24;
constexpr int kArcColumns = kColumns / kArcs;
static_assert(kColumns % kArcs == 0);

/// A ring of table mountains: scree up to a band of bare rock, and a flat top.
struct Ridge {
    Vec2 centre;
    Vec2 radii;
    float height;
    float seed;

    /// The points of one cross-section, from the foot to the top.
    std::array<Vec3, 4> Column(int column) const {
        const Vec2 out = math::Rotate({1.f, 0.f}, -360.f * column / kColumns);
        const auto noise = [&](float scale) { return math::PerlinNoise(out.x * scale + seed, out.y * scale + seed); };
        const float mass = math::Clamp01((noise(3.3f) + 0.3f * noise(11.f) - 0.56f) * 6.f);
        const float scree = height * (0.12f + 0.16f * noise(8.f) + 0.42f * mass);
        const float cliff = height * math::Clamp01(mass * 3.f - 1.6f) * (0.22f + 0.25f * noise(2.1f));
        const Vec2 line = centre + out * radii * (0.9f + 0.2f * noise(4.7f)) + out * (height * 0.9f * noise(37.f));
        return {InWorld(line - out * (2.4f * height), Terrain::kLevel), InWorld(line, scree),
                InWorld(line + out * (0.1f * height), scree + cliff),
                InWorld(line + out * (3.f * height), Terrain::kLevel)};
    }
};

/// What the columns `first` up to `first + kArcColumns` cover.
Bounds ArcBounds(const Ridge& ridge, int first) {
    Bounds bounds;
    for (int column = first; column <= first + kArcColumns; ++column) {
        for (const Vec3& point : ridge.Column(column)) bounds.Encapsulate(point);
    }
    return bounds;
}

void ModelArc(Model& model, const Ridge& ridge, const MapPlan::Land& land, int first) {
    const Color bands[] = {math::Lerp(land.sand, land.rock, 0.5f), land.rock, land.sand};
    for (int column = first; column < first + kArcColumns; ++column) {
        const auto left = ridge.Column(column);
        const auto right = ridge.Column(column + 1);
        for (int band = 0; band < 3; ++band) {
            model.Use(Surface::Plain, bands[band]).Quad(left[band], left[band + 1], right[band + 1], right[band]);
        }
    }
}

/// A frame of level sand around `inner`, in four sides.
std::array<Rect, 4> PlainAround(const Rect& inner) {
    const Rect outer = inner.Expanded(kPlainWidth);
    return {Rect{outer.x, outer.y, outer.width, kPlainWidth}, Rect{outer.x, inner.Top(), outer.width, kPlainWidth},
            Rect{outer.x, inner.y, kPlainWidth, inner.height}, Rect{inner.Right(), inner.y, kPlainWidth, inner.height}};
}

}  // namespace

void AddHorizon(MapSite& site) {
    const Rect area = site.plan.area;
    const MapPlan::Land land = site.plan.land;
    const auto seed = static_cast<float>(site.plan.seed);
    // An ellipse through the corners of the area, with room for the slopes.
    const Vec2 radii = area.Size() * 0.75f + 2.4f * land.cliffHeight;
    const Ridge ridges[] = {{area.Center(), radii, land.cliffHeight, seed + 20.f},
                            {area.Center(), radii + 900.f, 1.7f * land.cliffHeight, seed + 70.f}};
    for (const Ridge& ridge : ridges) {
        for (int first = 0; first < kColumns; first += kArcColumns) {
            site.Draw(Batch::Horizon, ArcBounds(ridge, first),
                      [=](Model& model) { ModelArc(model, ridge, land, first); });
        }
    }
    const Rect inner = Terrain::ExtentFor(area);
    for (const Rect& side : PlainAround(inner)) {
        site.Draw(Batch::Horizon,
                  Bounds::FromCenter(InWorld(side.Center(), Terrain::kLevel), InWorld(side.Size(), 1.f)),
                  [=](Model& model) {
                      model.Use(Surface::Plain, land.sand);
                      model.Slab(InWorld(side.Center(), Terrain::kLevel), side.Size());
                  });
    }
}

}  // namespace maps
