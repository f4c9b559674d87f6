/*
 * Builds the materials that scenery draws with, one per slot, from the painted textures and the
 * map's plan. Textures are handed over as functions that paint them, not as finished images. Depth
 * offsets and draw orders settle which of several surfaces lying in the same plane is seen.
 */
#include "content/maps/looks/Surfaces.h"

#include "content/maps/MapPlan.h"
#include "content/maps/looks/Facades.h"
#include "content/maps/looks/GroundTextures.h"
#include "content/maps/looks/Signs.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Texture.h"

namespace maps {
namespace {

/// Below tyre marks and smoke.
constexpr int kPaintOrder = -5;

TexturePtr Tiled(std::function<Image()> paint) {
    return Texture::Lazy(std::move(paint), Texture::kSurface);
}

/// Where grounds overlap, the one that is less `sunk` shows. Each is drawn after what may hide it.
Material Ground(Image (*paint)(), int sunk) {
    // Lanes get offset 0 and order 1, asphalt -1 and 2, sand -2 and 3, so asphalt shows over sand
    // and lanes over both.
    return {.texture = Tiled(paint), .depthOffset = -sunk, .order = 1 + sunk};
}

Material Windows(Image (*paint)(bool lightsOnly), bool lit) {
    Material material{.texture = Tiled([paint] { return paint(false); })};
    if (lit) {
        // White lets the colours of the lights texture through unchanged. Without lamps the lights
        // are not painted at all.
        material.emission = Color::White();
        material.emissionTexture = Tiled([paint] { return paint(true); });
    }
    return material;
}

Material MaterialOf(Surface surface, const MapPlan& plan) {
    switch (surface) {
        case Surface::Facade: return Windows(PaintFacades, plan.lampsOn);
        case Surface::Tower: return Windows(PaintTowerGlass, plan.lampsOn);
        case Surface::Sign:
            // The function holds `plan.signs` by value, not a reference to `plan`, because it may
            // run after this call has returned.
            return {.shading = Shading::Unlit,

                    .texture = Texture::Lazy([signs = plan.signs] { return PaintSigns(signs); }, {.mipmaps = true}),
                    .depthOffset = 1};
        case Surface::Leaves:
            return {.blend = Blend::Cutout,
                    .texture = Texture::Lazy(PaintLeaves, {.mipmaps = true}),
                    .doubleSided = true,
                    .receivesShadows = false};
        case Surface::Lanes: return Ground(PaintLane, 0);
        case Surface::Asphalt: return Ground(PaintAsphalt, 1);
        case Surface::Sidewalk: return Ground(PaintSidewalk, 0);
        case Surface::Grass: return Ground(PaintGrass, 0);
        case Surface::Sand: return Ground(PaintSand, 2);
        case Surface::Paint:
            return {.blend = Blend::Alpha,
                    .texture = Texture::Lazy(PaintLineProfile, {.mipmaps = true}),
                    .depthOffset = 1,
                    .order = kPaintOrder};
        // It shares the depth offset of the painted lines, so the order decides: one later, and
        // the sand covers them.
        case Surface::DriftedSand:
            return {
                .blend = Blend::Alpha, .texture = Tiled(PaintDriftedSand), .depthOffset = 1, .order = kPaintOrder + 1};
        case Surface::Glow: {
            // A copy, so that the changes below leave the particles' own material alone.
            Material glow = *ParticleEmitter::GlowMaterial();
            glow.depthOffset = 2;
            glow.order = -1;
            return glow;
        }
        // A new slot without a case of its own ends up here, with a default material.
        default: return {};
    }
}

}  // namespace

std::vector<MaterialPtr> MakeSurfaces(const MapPlan& plan) {
    std::vector<MaterialPtr> materials;
    // The position in the list is the `Surface` value. `Plain` and `Lamp` come after `Count` and
    // so get no material.
    for (int slot = 0; slot < static_cast<int>(Surface::Count); ++slot) {
        materials.push_back(Material::Create(MaterialOf(static_cast<Surface>(slot), plan)));
    }
    return materials;
}

}  // namespace maps
