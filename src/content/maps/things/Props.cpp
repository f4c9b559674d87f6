/*
 * Builds the loose props, each from a mesh, a material, a few hull points and a mass in kilograms.
 * Mesh and hull are written separately but share the same origin on the ground, so a change of
 * size has to reach both. The drum's sides and lid are modelled apart from the loose barrel, which
 * adds only what a standing drum never shows.
 */
#include "content/maps/things/Props.h"

namespace maps {
namespace {

constexpr Color kBand = Color::Hex(0xF4F1EA);

// Places a bottom and a top point every 45 degrees, 16 in all, for a round or tapering shape that
// stands on y = 0.
std::vector<Vec3> HullOf(float bottomRadius, float topRadius, float height) {
    constexpr int kSides = 8;
    std::vector<Vec3> hull;
    for (int side = 0; side < kSides; ++side) {
        const Vec2 out = math::Rotate({1.f, 0.f}, 360.f * side / kSides);
        hull.emplace_back(out.x * bottomRadius, 0.f, out.y * bottomRadius);
        hull.emplace_back(out.x * topRadius, height, out.y * topRadius);
    }
    return hull;
}

}  // namespace

void ModelDrum(MeshBuilder& mesh, const Color& paint, int sides) {
    const auto at = [](float share) { return Vec2(kDrumRadius, kDrumHeight * share); };
    mesh.SetColor(paint).Lathe({at(0.f), at(0.36f)}, sides).Lathe({at(0.64f), at(1.f)}, sides);
    mesh.SetColor(kBand).Lathe({at(0.36f), at(0.64f)}, sides);
    // The lid comes last and leaves its darker paint selected, which BarrelProp then uses for the
    // bottom.
    mesh.SetColor(paint.Shaded(0.8f)).Lathe({at(1.f), {0.f, kDrumHeight}}, sides);
}

PropModel ConeProp() {
    constexpr int kSides = 10;
    constexpr Color kOrange = Color::Hex(0xFF6A1F);
    MeshBuilder mesh;
    mesh.SetColor(Color::Gray(0.15f)).Box({0.f, 0.025f, 0.f}, {0.5f, 0.05f, 0.5f});
    mesh.SetColor(kOrange)
        .Lathe({{0.19f, 0.05f}, {0.135f, 0.33f}}, kSides)
        .Lathe({{0.095f, 0.53f}, {0.04f, 0.8f}, {0.f, 0.8f}}, kSides);
    mesh.SetColor(kBand).Lathe({{0.135f, 0.33f}, {0.095f, 0.53f}}, kSides);
    return {"Cone", mesh.Build(), Material::Create({}), HullOf(0.28f, 0.04f, 0.8f), 4.f};
}

PropModel BarrelProp() {
    constexpr int kSides = 12;
    MeshBuilder mesh;
    ModelDrum(mesh, Color::Hex(0x2F7FD0), kSides);
    // ModelDrum leaves the underside open, and a barrel that is knocked over would show the hole.
    mesh.Lathe({{0.f, 0.f}, {kDrumRadius, 0.f}}, kSides);
    return {"Barrel", mesh.Build(), Material::Create({.shading = Shading::Glossy}),
            HullOf(kDrumRadius, kDrumRadius, kDrumHeight), 18.f};
}

PropModel CrateProp() {
    constexpr float kSide = 0.9f;
    constexpr float kBatten = 0.12f;
    constexpr Color kWood = Color::Hex(0xC79A5E);
    const Vec3 middle(0.f, kSide / 2.f, 0.f);
    MeshBuilder mesh;
    mesh.SetColor(kWood).Box(middle, Vec3(kSide - 0.06f)).SetColor(kWood.Shaded(0.75f));
    for (const float end : {-1.f, 1.f}) {
        // With a side of 0.9 and a batten of 0.12 the offset is 0.39, so the outer face lies at
        // 0.45, flush with the hull, while the core stops at 0.42.
        const float offset = end * (kSide - kBatten) / 2.f;
        mesh.Box(middle + math::kUp * offset, {kSide, kBatten, kSide});
        // Slightly smaller than the horizontal slabs, so that no two faces lie in the same plane
        // and flicker.
        mesh.Box(middle + math::kRight * offset, {kBatten - 0.01f, kSide - 0.01f, kSide - 0.01f});
    }
    const auto corners = Bounds::FromCenter(middle, Vec3(kSide)).Corners();
    return {"Crate", mesh.Build(), Material::Create({}), {corners.begin(), corners.end()}, 14.f};
}

}  // namespace maps
