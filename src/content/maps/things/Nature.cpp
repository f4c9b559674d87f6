/*
 * Models plants, rocks and a camel, and lists them in the table that Nature() returns. Foliage is
 * made of flat textured cards: ModelClump crosses a few through one point, while ModelFrond bends
 * a strip that ModelPalmAt repeats around a crown. Rocks come from ModelCrag, which roughens a
 * profile into rings and joins them. ModelPalmAt takes a position and lies outside the private
 * namespace, so that other code can plant palms too.
 */
#include "content/maps/things/Nature.h"

#include "content/maps/looks/GroundTextures.h"
#include "content/maps/things/Thing.h"
#include "engine/math/Rotation.h"

namespace maps {
namespace {

constexpr Color kBark = Color::Hex(0x8A6B4A);
constexpr Color kPalmGreen = Color::Hex(0x5E9142);
constexpr Color kDryLeaf = Color::Hex(0xA59A52);

/// Arches away from the origin along +z, starting `pitch` degrees above level.
void ModelFrond(Model& model, float pitch, float length) {
    const int steps = model.near ? 3 : 1;
    // Wider in the far look, which partly makes up for having fewer fronds.
    const float halfWidth = length * (model.near ? 0.15f : 0.22f);
    // The caller has to select the leaf surface first: Use resets the texture rectangle, so this
    // must come after it.
    MeshBuilder& mesh = model.mesh.SetUvRect(kFrondUv);
    Vec3 spine;
    for (int step = 0; step <= steps; ++step) {
        const float share = static_cast<float>(step) / steps;
        const Vec3 normal(0.f, 1.f, 0.9f * share);
        // The two edges are at different heights, so that a frond never vanishes when seen from the side.
        mesh.AddVertex(spine + Vec3(-halfWidth, 0.55f * halfWidth, 0.f), normal, {0.f, share});
        const uint32_t last = mesh.AddVertex(spine + Vec3(halfWidth, -0.55f * halfWidth, 0.f), normal, {1.f, share});
        // Joins the two vertices of this step to the two of the step before, relying on vertices
        // being numbered in a row.
        if (step > 0) mesh.AddQuad(last - 3, last - 1, last, last - 2);
        // Moves on in the direction the frond has halfway through the step. With a pitch of 92,
        // the three near steps climb at 79.5, 54.5 and 29.5 degrees; the single far step takes
        // 54.5, their average.
        spine += math::Euler(-pitch + 75.f * (share + 0.5f / steps), 0.f, 0.f) * math::kForward * (length / steps);
    }
}

/// Leafy cards through one point.
void ModelClump(Model& model, Vec3 centre, Vec2 size, const Color& color) {
    const int cards = model.near ? 3 : 2;
    const float turn = model.random.Range(0.f, 180.f);
    MeshBuilder& mesh = model.Use(Surface::Leaves).SetUvRect(kClumpUv);
    for (int card = 0; card < cards; ++card) {
        // Spreads the cards over half a turn, since a card looks the same after 180 degrees: 60
        // apart when near, 90 when far.
        const Vec3 across = math::Euler(0.f, turn + 180.f * card / cards, 0.f) * math::kRight;
        uint32_t last = 0;
        for (const Vec2& corner : {Vec2(0.f, 0.f), Vec2(0.f, 1.f), Vec2(1.f, 1.f), Vec2(1.f, 0.f)}) {
            const Vec2 offset = corner - 0.5f;
            mesh.SetColor(color.Shaded(0.8f + 0.3f * corner.y));
            // The normal points mostly up and leans outwards, so the cards are lit like a rounded
            // bush and not like flat boards.
            last = mesh.AddVertex(centre + across * (offset.x * size.x) + math::kUp * (offset.y * size.y),
                                  math::kUp + across * offset.x, corner);
        }
        mesh.AddQuad(last - 3, last - 2, last - 1, last);
    }
}

void ModelPalm(Model& model) {
    ModelPalmAt(model, {}, model.random.Range(6.f, 10.f));
}

void ModelAcacia(Model& model) {
    const float height = model.random.Range(3.6f, 5.2f);
    const float turn = model.random.Range(0.f, 120.f);
    const Vec3 fork(0.f, height * 0.35f, 0.f);
    model.Use(Surface::Plain, kBark.Shaded(0.7f));
    model.Beam({0.f, -0.3f, 0.f}, fork, 0.36f);
    for (int limb = 0; limb < 3; ++limb) {
        // Each limb ends 0.25 lower than the one before, so the flat canopies drawn at the tips do
        // not share a plane.
        const Vec3 tip = math::Euler(0.f, turn + 120.f * limb, 0.f) * Vec3(0.f, height - 0.25f * limb, 1.9f);
        // Needed for each limb, because ModelClump leaves the leaf surface selected.
        model.Use(Surface::Plain, kBark.Shaded(0.7f));
        model.Beam(fork, tip, 0.18f);
        ModelClump(model, tip, {5.f, 1.6f}, Color::Hex(0x7C9450));
        const Vec3 x(2.5f, 0.f, 0.f);
        const Vec3 z(0.f, 0.f, 2.5f);
        // Uses the texture rectangle and colour that ModelClump set last, which is the darker
        // shade of its lower corners.
        model.mesh.Quad(tip - x - z, tip - x + z, tip + x + z, tip + x - z);
    }
}

void ModelBush(Model& model) {
    const float size = model.random.Range(1.f, 2.4f);
    // The clump reaches below the ground, so no gap shows under it: a size of 2 runs from -0.35 to
    // 1.15.
    ModelClump(model, {0.f, size * 0.2f, 0.f}, {size, size * 0.75f},
               math::Lerp(Color::Hex(0x8A9858), Color::Hex(0xC2AC70), model.random.Value()));
}

void ModelFlowers(Model& model) {
    // Green is listed twice, so about half the patches are plain leaves.
    constexpr Color kBlossoms[] = {Color::Hex(0xF0609A), Color::Hex(0x6FA040), Color::Hex(0xF59A3C),
                                   Color::Hex(0x6FA040)};
    // The far look is left empty. Skipping the draws does no harm, as nothing is drawn after them.
    if (model.near) ModelClump(model, {0.f, 0.45f, 0.f}, {2.f, 1.2f}, model.random.Pick(kBlossoms));
}

/// A faceted mass from a profile of (radius, height) points, in strata.
void ModelCrag(Model& model, std::span<const Vec2> profile, int sides, float roughness) {
    std::vector<MeshBuilder::Ring> rings(profile.size());
    for (int side = 0; side < sides; ++side) {
        const Vec2 out =
            math::Rotate({1.f, 0.f}, 360.f * side / sides) * (1.f + model.random.Range(-roughness, roughness));
        for (size_t i = 0; i < profile.size(); ++i) {
            rings[i].push_back(InWorld(out * profile[i].x * model.random.Range(0.95f, 1.05f),
                                       profile[i].y * model.random.Range(0.97f, 1.03f)));
        }
    }
    for (size_t i = 1; i < rings.size(); ++i) {
        // Alternates a light and a dark tint from one layer to the next.
        model.Use(Surface::Plain, model.rock.Shaded(i % 2 ? 1.08f : 0.94f));
        for (int side = 0; side < sides; ++side) {
            const int next = (side + 1) % sides;
            model.mesh.Quad(rings[i - 1][side], rings[i][side], rings[i][next], rings[i - 1][next]);
        }
    }
    // Turned round so that the cap faces up. It has to wait until the sides are built, as they use
    // the same ring.
    std::ranges::reverse(rings.back());
    model.mesh.Polygon(rings.back());
}

void ModelBoulder(Model& model) {
    const float height = model.random.Range(1.f, 2.f);
    // The foot lies 0.8 below ground, so the boulder looks sunk in and shows no lower edge.
    ModelCrag(model, std::array{Vec2(1.3f, -0.8f), Vec2(1.4f, 0.5f * height), Vec2(0.7f, height)}, 6, 0.22f);
}

void ModelButte(Model& model) {
    const float height = model.random.Range(45.f, 95.f);
    // Steep stretches alternate with slopes and ledges. At a height of 80, the cliff from 30.4 to
    // 44 narrows by just 1, then a ledge takes 3 within 2.4 m.
    const Vec2 profile[] = {{62.f, -3.f},           {50.f, 0.2f * height},  {38.f, 0.38f * height},
                            {37.f, 0.55f * height}, {34.f, 0.58f * height}, {34.f, 0.8f * height},
                            {31.f, 0.83f * height}, {30.f, height}};
    ModelCrag(model, profile, 15, 0.16f);
}

void ModelCamel(Model& model) {
    MeshBuilder& mesh = model.Use(Surface::Plain, Color::Hex(0xB98A55).Shaded(model.random.Range(0.6f, 1.2f)));
    const int sides = model.Sides(8);
    mesh.Sphere({0.f, 1.65f, 0.f}, {0.95f, 0.45f, 0.4f}, sides).Sphere({0.1f, 2.05f, 0.f}, {0.5f, 0.42f, 0.3f}, sides);
    mesh.Cone({-0.7f, 1.65f, 0.f}, {-1.35f, 1.7f, 0.f}, 0.26f, 0.17f, 5, false);
    mesh.Cone({-1.28f, 1.6f, 0.f}, {-1.55f, 2.4f, 0.f}, 0.17f, 0.12f, 5, false);
    mesh.Sphere({-1.7f, 2.42f, 0.f}, {0.32f, 0.14f, 0.13f}, sides);
    for (const Vec2& hip : {Vec2(-0.55f, -0.2f), Vec2(-0.55f, 0.2f), Vec2(0.6f, -0.2f), Vec2(0.6f, 0.2f)}) {
        // Shifts a foot along x by a sign that depends on the hip, so that diagonal pairs step the
        // same way: 0.165 and 0.18 towards +x for one pair, as much towards -x for the other. The
        // feet end 0.2 below ground.
        mesh.Cone(InWorld(hip + Vec2(hip.y * hip.x * 1.5f, 0.f), -0.2f), InWorld(hip, 1.55f), 0.06f, 0.15f, 4, false);
    }
}

}  // namespace

void ModelPalmAt(Model& model, Vec3 foot, float height) {
    const Vec3 crown = foot + InWorld(model.random.InsideUnitCircle() * 0.5f, height);
    // The looks have 24 and 11 fronds and so need different numbers of draws. A separate
    // generator, seeded by one draw, keeps `model.random` in step for whatever is modelled next.
    Random fronds(model.random.Range(0, 1 << 20));
    const int joints = model.near ? 4 : 1;
    for (int joint = 0; joint < joints; ++joint) {
        const auto at = [&](int index) {
            return math::Lerp(foot + math::kDown * 0.3f, crown, static_cast<float>(index) / joints);
        };
        model.Use(Surface::Plain, kBark.Shaded(joint % 2 ? 0.9f : 1.f));
        // Upper joints widen from 0.25 to 0.29, so each overhangs the next one up and the trunk
        // looks ringed.
        model.mesh.Cone(at(joint), at(joint + 1), joint == 0 ? 0.36f : 0.25f, 0.29f, model.Sides(6), false);
    }
    if (model.near)
        model.Use(Surface::Plain, Color::Hex(0x9A6A2C)).Sphere(crown - math::kUp * 0.3f, {0.5f, 0.7f, 0.5f}, 5);

    const int count = model.near ? 24 : 11;
    for (int frond = 0; frond < count; ++frond) {
        const float age = static_cast<float>(frond) / count;
        // Cubing the age keeps most fronds green: at half age the mix is just 12.5% dry.
        model.Use(Surface::Leaves,
                  math::Lerp(kPalmGreen, kDryLeaf, age * age * age).Shaded(fronds.Range(0.85f, 1.12f)));
        // Turning by about the golden angle spreads the fronds around the crown without lining
        // them up.
        model.mesh.Push(crown, math::Euler(0.f, 137.5f * frond + fronds.Range(0.f, 25.f), 0.f));
        // The first frond stands upright and the later ones sink towards level. Age is a share of
        // the count, so both looks cover nearly the same range.
        ModelFrond(model, math::Lerp(92.f, 0.f, age), fronds.Range(3.6f, 4.4f));
        model.mesh.Pop();
    }
}

std::span<const Thing> Nature() {
    // Bushes and flowers have no solid boxes, and trees have one for the trunk alone. The butte
    // gets two crossed low boxes for its skirt and one 45 high, the lowest height its recipe
    // draws.
    static const Thing things[] = {
        {"palm", Batch::Furniture, {1.5f, 14.f, 1.5f}, {{{}, {0.5f, 6.f, 0.5f}}}, ModelPalm},
        {"acacia", Batch::Furniture, {4.f, 7.f, 4.f}, {{{}, {0.4f, 3.f, 0.4f}}}, ModelAcacia},
        {"bush", Batch::Furniture, {1.5f, 2.f, 1.5f}, {}, ModelBush},
        {"flowers", Batch::Furniture, {1.5f, 2.f, 1.5f}, {}, ModelFlowers},
        {"boulder", Batch::Furniture, {3.f, 2.f, 3.f}, {{{}, {2.f, 1.2f, 2.f}}}, ModelBoulder},
        {"butte",
         Batch::Landmarks,
         {125.f, 100.f, 125.f},
         {{{}, {104.f, 12.f, 50.f}}, {{}, {50.f, 12.f, 104.f}}, {{}, {80.f, 45.f, 80.f}}},
         ModelButte},
        {"camel", Batch::Furniture, {3.5f, 3.f, 1.5f}, {{{}, {2.f, 2.2f, 0.7f}}}, ModelCamel}};
    return things;
}

}  // namespace maps
