/*
 * Turns the shapes that recipes ask for into mesh vertices. Use picks a surface and tint, and the
 * basic shapes then draw with that state; Block, Storey and GlassShaft all get their sides from
 * Walls. Storey, GlassShaft, Roof and Sign call Use themselves and leave their last surface
 * selected, so a recipe has to call Use again before it goes on with its own. Random draws happen
 * before a test of `near`, which keeps both looks in step.
 */
#include "content/maps/things/Model.h"

#include "engine/math/Rotation.h"

namespace maps {
namespace {

constexpr float kGroundShade = 0.8f;
constexpr float kBayWidth = 3.8f;
constexpr float kTowerCell = 3.6f;
constexpr float kParapet = 0.9f;
/// How far an occluder keeps inside the walls around it, in metres.
constexpr float kSolidInset = 0.05f;
/// Clear of the roads and kerbs that a pool of light falls on.
constexpr float kPoolHeight = 0.17f;

}  // namespace

MeshBuilder& Model::Use(Surface surface, const Color& tint) {
    // Kept because Walls switches the mesh's colour between foot and top, and needs the tint to
    // come back to.
    color = tint;
    const auto use = [&](Surface slot, const Rect& uv) -> MeshBuilder& {
        return mesh.SetSlot(static_cast<int>(slot)).SetColor(tint).SetUvRect(uv);
    };
    // Plain and Lamp have no slot of their own. They borrow the facade and sign textures and
    // shrink the coordinates to a single blank point, so only the tint shows.
    if (surface == Surface::Plain) return use(Surface::Facade, Rect::FromCenter(kBlankFacadeUv, {}));
    if (surface == Surface::Lamp) return use(Surface::Sign, Rect::FromCenter(kBlankSignUv, {}));
    return use(surface, {0.f, 0.f, 1.f, 1.f});
}

void Model::Block(Vec3 base, Vec3 size) {
    Walls(base, size, 1.f, [](float) { return Rect{}; });
    Slab(base + math::kUp * size.y, {size.x, size.z});
}

void Model::Beam(Vec3 from, Vec3 to, float width) {
    // The width becomes a radius, so 0.45 gives 0.27. The far look makes do with three sides.
    mesh.Cylinder(from, to, width * 0.6f, near ? 4 : 3, false);
}

void Model::Slab(Vec3 centre, Vec2 size) {
    const Vec3 right(size.x / 2.f, 0.f, 0.f);
    const Vec3 ahead(0.f, 0.f, size.y / 2.f);
    mesh.Quad(centre - right - ahead, centre - right + ahead, centre + right + ahead, centre + right - ahead);
}

void Model::Turn(Vec3 base, std::initializer_list<Vec2> profile, int sides) {
    mesh.Push(base).Lathe(profile, Sides(sides)).Pop();
}

void Model::Solid(Vec3 base, Vec3 size) {
    // Pulls the box in by 0.05 at each side and at the top; the bottom stays at `base`. A box of
    // 10 x 5 x 10 becomes 9.9 x 4.95 x 9.9, and one that is 0.1 wide or less is dropped by the
    // test below.
    const Vec3 inside = size - Vec3(2.f * kSolidInset, kSolidInset, 2.f * kSolidInset);
    if (glm::any(glm::lessThanEqual(inside, Vec3(0.f)))) return;
    mesh.Occluder(base + math::kUp * (inside.y / 2.f), inside);
}

void Model::Storey(Vec3 base, Vec3 size, Facade facade, const Color& wall) {
    constexpr float kStrip = 1.f / static_cast<float>(Facade::Count);
    constexpr float kInset = 0.003f;
    // Starts at a random even bay, so that equal buildings differ.
    const float firstBay = static_cast<float>(random.Range(0, kFacadeBays / 2) * 2);
    const float bayWidth = std::max(kBayWidth, size.y * 0.85f);
    Use(Surface::Facade, wall);
    Walls(base, size, 1.f, [&](float width) {
        // Fits a whole number of bays, at least one, so that none is cut at a corner. A wall 24
        // wide and 5.5 high has bays of 4.675, and 5.13 rounds to 5.
        const float bays = std::max(std::round(width / bayWidth), 1.f);
        // Facades are stacked as equal strips in one texture. The inset keeps the edges from
        // picking up the strip next to it.
        return Rect{firstBay / kFacadeBays, 1.f - (static_cast<float>(facade) + 1.f) * kStrip + kInset,
                    bays / kFacadeBays, kStrip - 2.f * kInset};
    });
}

void Model::GlassShaft(Vec3 base, Vec3 size, const Color& tint, float taper) {
    const Vec2 first(random.Range(0, kTowerCells), random.Range(0, kTowerCells));
    Use(Surface::Tower, tint);
    // A tapering shaft holds a box as wide as its top.
    Solid(base, {size.x * taper, size.y, size.z * taper});
    Walls(base, size, taper, [&](float width) {
        // Whole cells again: a side of 52 x 250 gets 14 x 69. The count is the same at foot and
        // top, so the cells narrow with the taper.
        const Vec2 cells = glm::round(Vec2(width, size.y) / kTowerCell);
        return Rect::FromMinMax(first / static_cast<float>(kTowerCells),
                                (first + cells) / static_cast<float>(kTowerCells));
    });
    Use(Surface::Plain, tint.Shaded(0.6f));
    Slab(base + math::kUp * size.y, Vec2(size.x, size.z) * taper);
}

void Model::Roof(Vec3 base, Vec2 size, const Color& wall) {
    // Drawn before the far look returns, so that the draws after a roof match in both looks.
    const Vec3 spot = InWorld(random.InsideUnitCircle() * size * 0.25f) + base + math::kUp * kParapet;
    Use(Surface::Plain, wall.Shaded(0.97f));
    Block(base, InWorld(size + 0.3f, kParapet));
    if (!near) return;
    Use(Surface::Plain, wall.Shaded(0.72f));
    // Lies 0.02 above the block's own top and is smaller, which leaves a lighter rim 0.45 wide
    // that reads as the parapet.
    Slab(base + math::kUp * (kParapet + 0.02f), size - 0.6f);
    Use(Surface::Plain, wall.Shaded(0.94f));
    Block(spot, {3.f, 2.4f, 3.4f});
    Use(Surface::Plain, Color::Gray(0.95f));
    Turn(spot + Vec3(0.f, 2.4f, 0.f), {{0.8f, 0.f}, {0.8f, 1.3f}, {0.f, 1.7f}}, 6);
}

void Model::Sign(Vec3 centre, float width, SignFace face, float yaw) {
    constexpr float kThickness = 0.2f;
    const Vec2 half(width / 2.f, width / 8.f);
    mesh.Push(centre, math::Euler(0.f, yaw, 0.f));
    // The backing starts 0.02 behind the face, so that the two do not share a plane.
    Use(Surface::Plain, Color::Gray(0.55f))
        .Box({0.f, 0.f, kThickness / 2.f + 0.02f}, Vec3(2.f * half + 0.1f, kThickness));
    Use(Surface::Sign)
        .Quad({-half.x, -half.y, 0.f}, {-half.x, half.y, 0.f}, {half.x, half.y, 0.f}, {half.x, -half.y, 0.f},
              SignUv(face));
    mesh.Pop();
}

SignFace Model::AnyShopSign() {
    return static_cast<SignFace>(
        random.Range(static_cast<int>(SignFace::FirstShop), static_cast<int>(SignFace::Count)));
}

void Model::Halo(Vec3 centre, float radius, const Color& light) {
    // With the lamps off this returns before Use, so the surface selected earlier stays in force.
    if (!lampsOn) return;
    const Vec3 up = math::kUp * radius;
    const Vec3 across = math::kForward * radius;
    Use(Surface::Glow, light)
        .Quad(centre - across - up, centre - across + up, centre + across + up, centre + across - up);
}

void Model::LightPool(Vec2 centre, float radius, const Color& light) {
    if (!lampsOn) return;
    // `radius` is half the side of a square: 13 gives a quad 26 wide.
    const auto corner = [&](float x, float y) { return InWorld(centre + Vec2(x, y) * radius, kPoolHeight); };
    Use(Surface::Glow, light).Quad(corner(-1.f, -1.f), corner(-1.f, 1.f), corner(1.f, 1.f), corner(1.f, -1.f));
}

MeshBuilder& Model::UseLamp(const Color& light) {
    return lampsOn ? Use(Surface::Lamp, light) : Use(Surface::Plain, math::Lerp(light, Color::White(), 0.4f));
}

void Model::Walls(Vec3 base, Vec3 size, float taper, const std::function<Rect(float)>& uvOf) {
    // Walls that start at or below ground level are darker at the foot and blend to the full tint
    // at the top. Upper storeys keep one tint, so no dark line appears between floors.
    const Color foot = base.y <= 0.f ? color.Shaded(kGroundShade) : color;
    const Vec3 half = math::Flatten(size) / 2.f;
    const Vec3 top = base + math::kUp * size.y;
    for (const Vec3& normal : {math::kBack, math::kRight, math::kForward, math::kLeft}) {
        const Vec3 out = normal * half;
        // Half the side's width, as a vector along it. For a size of {10, 5, 6}, the sides facing
        // -z and +z are 10 wide and the other two 6.
        const Vec3 right = math::Cross(normal, math::kUp) * half;
        const Rect uv = uvOf(2.f * math::Length(right));
        const uint32_t first = mesh.SetColor(foot).AddVertex(base + out - right, normal, uv.Min());
        mesh.AddVertex(base + out + right, normal, {uv.Right(), uv.Bottom()});
        // Only the offset from the axis is scaled, so a taper narrows the top about its centre.
        mesh.SetColor(color).AddVertex(top + (out - right) * taper, normal, {uv.Left(), uv.Top()});
        mesh.AddVertex(top + (out + right) * taper, normal, uv.Max());
        mesh.AddQuad(first, first + 2, first + 3, first + 1);
    }
}

}  // namespace maps
