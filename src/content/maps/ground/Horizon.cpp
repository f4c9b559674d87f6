#include "content/maps/ground/Horizon.h"

#include "content/maps/MapSite.h"
#include "content/maps/ground/Terrain.h"
#include "engine/math/Noise.h"

namespace maps {
namespace {

constexpr float kPlainWidth = 9000.f;
constexpr int kSectors = 12;
constexpr int kColumnsPerSector = 22;

/// A ring of table mountains: scree up to a band of bare rock, and a flat top.
struct Ridge {
    Vec2 centre;
    Vec2 radii;
    float height;
    float seed;

    /// The points of one cross-section, from the foot to the top.
    std::array<Vec3, 4> Column(int column) const {
        const Vec2 out = math::Rotate({1.f, 0.f}, -360.f * column / (kSectors * kColumnsPerSector));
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

void AddRidge(MapSite& site, const Ridge& ridge) {
    const MapPlan::Land& land = site.plan.land;
    for (int sector = 0; sector < kSectors; ++sector) {
        const int first = sector * kColumnsPerSector;
        Bounds bounds;
        for (const int column : {first, first + kColumnsPerSector / 2, first + kColumnsPerSector})
            bounds.Encapsulate(Bounds::Around(ridge.Column(column)));
        site.Draw(Batch::Land, bounds.Expanded(2.f * ridge.height), [=](Model& model) {
            const Color bands[] = {math::Lerp(land.sand, land.rock, 0.5f), land.rock, land.sand};
            for (int column = first; column < first + kColumnsPerSector; ++column) {
                const auto left = ridge.Column(column);
                const auto right = ridge.Column(column + 1);
                for (int band = 0; band < 3; ++band)
                    model.Use(Surface::Plain, bands[band])
                        .Quad(left[band], left[band + 1], right[band + 1], right[band]);
            }
        });
    }
}

void AddPlain(MapSite& site, const Rect& plain) {
    const Bounds bounds{InWorld(plain.Min(), -1.f), InWorld(plain.Max(), 0.f)};
    site.Draw(Batch::Land, bounds, [plain, sand = site.plan.land.sand](Model& model) {
        const auto corner = [&](float x, float y) { return InWorld(plain.PointAt({x, y}), Terrain::kLevel); };
        const Vec2 uv = SandUv(corner(0.f, 0.f));
        model.Use(Surface::Sand, sand)
            .Quad(corner(0.f, 0.f), corner(0.f, 1.f), corner(1.f, 1.f), corner(1.f, 0.f),
                  Rect::FromMinMax(uv, SandUv(corner(1.f, 1.f))));
    });
}

}  // namespace

void AddHorizon(MapSite& site) {
    const Rect inner = Terrain::ExtentFor(site.plan.area);
    const Rect outer = inner.Expanded(kPlainWidth);
    AddPlain(site, {outer.x, outer.y, outer.width, kPlainWidth});
    AddPlain(site, {outer.x, inner.Top(), outer.width, kPlainWidth});
    AddPlain(site, {outer.x, inner.y, kPlainWidth, inner.height});
    AddPlain(site, {inner.Right(), inner.y, kPlainWidth, inner.height});

    const float height = site.plan.land.cliffHeight;
    // An ellipse through the corners of the area, with room for the slopes.
    const Vec2 radii = site.plan.area.Size() * 0.75f + 2.4f * height;
    const auto seed = static_cast<float>(site.plan.seed);
    AddRidge(site, {site.plan.area.Center(), radii, height, seed + 20.f});
    AddRidge(site, {site.plan.area.Center(), radii + 900.f, 1.7f * height, seed + 70.f});
}

}  // namespace maps
