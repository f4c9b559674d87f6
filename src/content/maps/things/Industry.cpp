/*
 * Builds sheds, stacked containers, a lorry, a tank, silos, a chimney, a pump jack and a wind
 * turbine out of simple shapes, varied by random draws. Industry() hands out a table whose rows
 * tie a name, a batch and boxes to the recipe that models the thing. The two shed recipes share
 * ModelShed and differ in floor size and number of roof spans. Where a recipe tests `near`, its
 * own draws come first, so both looks pick the same colours and heights.
 */
#include "content/maps/things/Model.h"
#include "content/maps/things/Thing.h"

namespace maps {
namespace {

constexpr Color kSheets[] = {Color::Hex(0xEDEDE8), Color::Hex(0x8FB4D4), Color::Hex(0xE6D8B8), Color::Hex(0xC5CCD0),
                             Color::Hex(0xA5C4AE)};
constexpr Color kLiveries[] = {Color::Hex(0xC2452F), Color::Hex(0x2D6CB0), Color::Hex(0xE8952A), Color::Hex(0x2F8A62),
                               Color::Hex(0xDADAD4)};
constexpr Color kSteel = Color::Hex(0xC8CDD0);
constexpr Color kWhite = Color::Hex(0xF2F0EA);

/// A roof whose ridge runs along z.
void ModelGable(Model& model, Vec3 base, Vec3 size, const Color& wall, const Color& roof) {
    // Maps unit coordinates into the roof's box: x and z run from -1 to 1 about `base`, y from 0
    // at the eaves to 1 at the ridge. With a size of {24, 3.2, 24}, at(1, 0, -1) is base + {12, 0,
    // -12}.
    const auto at = [&](float x, float y, float z) { return base + Vec3(x / 2.f, y, z / 2.f) * size; };
    model.Use(Surface::Plain, wall.Shaded(0.85f));
    // The two ends list their corners in opposite directions, so that both face outwards.
    model.mesh.Triangle(at(-1, 0, -1), at(0, 1, -1), at(1, 0, -1)).Triangle(at(1, 0, 1), at(0, 1, 1), at(-1, 0, 1));
    model.Use(Surface::Plain, roof);
    model.mesh.Quad(at(-1, 0, 1), at(0, 1, 1), at(0, 1, -1), at(-1, 0, -1))
        .Quad(at(1, 0, -1), at(0, 1, -1), at(0, 1, 1), at(1, 0, 1));
}

void ModelShed(Model& model, Vec2 size, int spans) {
    constexpr float kDoors = 5.5f;
    const Color wall = model.random.Pick(kSheets);
    const Color trim = model.random.Pick(kLiveries);
    const float eaves = kDoors + model.random.Range(2.5f, 5.f);
    // Drawn even for the far look, which shows no sign: the storeys below draw too, and skipping
    // this would give them other bays in the two looks.
    const SignFace face = model.AnyShopSign();
    model.Storey({}, InWorld(size, kDoors), Facade::LoadingDoors, wall);
    model.Storey(math::kUp * kDoors, InWorld(size, eaves - kDoors), Facade::Cladding, wall);
    model.Use(Surface::Plain, trim);
    model.Block(math::kUp * eaves, InWorld(size + 0.5f, 0.7f));
    for (int span = 0; span < spans; ++span) {
        // Centres the spans about x = 0. Three spans over 58 m are 19.33 m wide and sit at -19.33,
        // 0 and 19.33.
        const float x = (span + 0.5f - spans / 2.f) * size.x / spans;
        ModelGable(model, {x, eaves + 0.7f, 0.f}, {size.x / spans, 3.2f, size.y}, wall, kSteel);
    }
    // The trim juts out 0.25 and the board can overlap it (its top is at 8.15, the eaves may be at
    // 8), so the face stands 0.3 off the wall.
    if (model.near) model.Sign({0.f, kDoors + 1.4f, -size.y / 2.f - 0.3f}, 10.f, face);
}

void ModelWarehouse(Model& model) {
    ModelShed(model, {58.f, 38.f}, 3);
}

void ModelWorkshop(Model& model) {
    ModelShed(model, {24.f, 24.f}, 1);
}

void ModelContainers(Model& model) {
    constexpr Vec3 kBox{12.f, 2.6f, 2.5f};
    for (int row = -1; row <= 1; ++row) {
        // Counts down from a random top level to 0, so a row has at least its ground box. A top
        // level of 2 gives a stack 7.8 m high.
        for (int level = model.random.Range(0, 3); level >= 0; --level) {
            const Vec3 base(model.random.Range(-0.3f, 0.3f), level * kBox.y, row * 2.7f);
            const Color livery = model.random.Pick(kLiveries);
            model.Storey(base, kBox, Facade::Cladding, livery);
            // Storey leaves the facade surface selected and the top open, so the lid needs its own
            // surface and slab.
            model.Use(Surface::Plain, livery.Shaded(0.85f));
            model.Slab(base + math::kUp * kBox.y, OnGround(kBox));
        }
    }
}

void ModelLorry(Model& model) {
    const Color cab = model.random.Pick(kLiveries);
    const SignFace face = model.AnyShopSign();
    model.Use(Surface::Plain, kWhite).Box({1.4f, 2.65f, 0.f}, {11.f, 2.9f, 2.5f});
    model.Use(Surface::Plain, cab).Box({-5.5f, 2.f, 0.f}, {2.3f, 2.7f, 2.4f});
    if (!model.near) return;
    // The first box is slightly larger than the cab (2.44 wide against 2.4), so the dark glass
    // shows on its sides and front instead of being buried.
    model.Use(Surface::Plain, Color::Hex(0x22303C))
        .Box({-5.9f, 2.6f, 0.f}, {1.56f, 0.85f, 2.44f})
        .Box({0.f, 0.95f, 0.f}, {13.f, 0.5f, 1.9f});
    model.Use(Surface::Plain, Color::Gray(0.13f));
    // One cylinder spans the full width for both wheels of an axle. Its centre is as high as its
    // radius, so it rests on y = 0.
    for (const float x : {-5.4f, -2.6f, 4.f, 5.3f})
        model.mesh.Cylinder({x, 0.52f, -1.25f}, {x, 0.52f, 1.25f}, 0.52f, 8);
    for (const float side : {-1.f, 1.f}) model.Sign({1.4f, 2.7f, side * 1.3f}, 8.f, face, side > 0.f ? 180.f : 0.f);
}

void ModelTank(Model& model) {
    const float height = model.random.Range(9.f, 15.f);
    const Color band = model.random.Pick(kLiveries);
    model.Use(Surface::Plain, kWhite);
    // The wall is cut in three so that the coloured band replaces white wall and does not overlap
    // it. At a height of 12 the band runs from 9 to 10.5.
    model.Turn({}, {{11.f, 0.f}, {11.f, height - 3.f}}, 20);
    model.Turn({}, {{11.f, height - 1.5f}, {11.f, height}, {11.f, height}, {0.f, height + 1.8f}}, 20);
    model.Use(Surface::Plain, band);
    model.Turn({}, {{11.f, height - 3.f}, {11.f, height - 1.5f}}, 20);
}

void ModelSilos(Model& model) {
    model.Use(Surface::Plain, kSteel);
    for (const float x : {-10.f, 0.f, 10.f})
        model.Turn({x, 0.f, 0.f}, {{4.8f, 0.f}, {4.8f, 26.f}, {4.8f, 26.f}, {0.5f, 30.f}}, 14);
    model.Use(Surface::Plain, kLiveries[0]).Box({2.f, 30.5f, 0.f}, {30.f, 1.6f, 2.f});
    model.Block({16.5f, 0.f, 0.f}, {3.f, 35.f, 3.f});
}

void ModelChimney(Model& model) {
    constexpr int kBands = 7;
    // Gives (radius, height) at the foot of a band. Neighbours share a rim, and the radius shrinks
    // from 3.4 at the ground to 2 at 70 m.
    const auto at = [](int band) { return Vec2(3.4f - 0.2f * band, 10.f * band); };
    for (int band = 0; band < kBands; ++band) {
        model.Use(Surface::Plain, band % 2 ? kWhite : kLiveries[0]);
        model.Turn({}, {at(band), at(band + 1)}, 12);
    }
}

void ModelPumpJack(Model& model) {
    const Vec3 pivot(0.f, 6.f, 0.f);
    // The tilt changes only the height of the arm's ends. They stay at x = -5 and x = 4, where the
    // two rods below end, so the rods hang upright at any tilt. A new arm length needs new rod
    // ends.
    const Vec3 arm(5.f, model.random.Range(-1.2f, 1.2f), 0.f);
    model.Use(Surface::Plain, Color::Hex(0x34302E));
    model.Block({}, {11.f, 0.5f, 3.f});
    for (const Vec2& foot : {Vec2(-1.5f, -1.3f), Vec2(-1.5f, 1.3f), Vec2(1.8f, 0.f)})
        model.Beam(InWorld(foot), pivot, 0.35f);
    model.Beam(pivot - arm, pivot + arm * 0.8f, 0.7f);
    model.Beam(pivot + arm * 0.8f, {4.f, 1.5f, 0.f}, 0.25f);
    model.Beam(pivot - arm, {-5.f, 0.f, 0.f}, 0.12f);
    model.Use(Surface::Plain, kLiveries[2])
        .Sphere(pivot - arm, {0.8f, 1.7f, 0.4f}, 6)
        .Cylinder({4.f, 1.8f, -0.6f}, {4.f, 1.8f, 0.6f}, 1.4f, 8);
}

void ModelWindTurbine(Model& model) {
    const Vec3 hub(0.f, 70.f, -3.f);
    // Three equal blades look the same after a third of a turn, so 120 degrees cover every pose.
    const float turn = model.random.Range(0.f, 120.f);
    MeshBuilder& mesh = model.Use(Surface::Plain, kWhite);
    mesh.Cone({0.f, -3.f, 0.f}, {0.f, hub.y, 0.f}, 2.2f, 1.2f, 8, false)
        .Sphere({0.f, hub.y, 0.f}, {1.8f, 1.8f, 4.5f}, 6);
    for (int blade = 0; blade < 3; ++blade)
        mesh.Cone(hub, hub + Vec3(math::Rotate({0.f, 34.f}, turn + 120.f * blade), 0.f), 1.5f, 0.3f, 4, false);
}

}  // namespace

std::span<const Thing> Industry() {
    // Built on the first call and kept, so the returned span stays valid. The tank's three crossed
    // boxes approximate its circle of radius 11: their corners lie 11.3 to 11.4 from the axis.
    static const Thing things[] = {
        {"warehouse", Batch::Buildings, {58.f, 15.f, 38.f}, {{{}, {58.f, 9.f, 38.f}}}, ModelWarehouse},
        {"workshop", Batch::Buildings, {24.f, 15.f, 24.f}, {{{}, {24.f, 9.f, 24.f}}}, ModelWorkshop},
        {"containers", Batch::Buildings, {13.f, 8.f, 8.f}, {{{}, {12.f, 2.6f, 8.f}}}, ModelContainers},
        {"lorry", Batch::Buildings, {14.f, 4.5f, 3.f}, {{{}, {13.6f, 4.f, 2.5f}}}, ModelLorry},
        {"tank",
         Batch::Landmarks,
         {23.f, 17.f, 23.f},
         {{{}, {21.f, 9.f, 9.f}}, {{}, {9.f, 9.f, 21.f}}, {{}, {16.f, 9.f, 16.f}}},
         ModelTank},
        {"silos", Batch::Landmarks, {36.f, 35.f, 10.f}, {{{1.5f, 0.f, 0.f}, {33.f, 28.f, 9.f}}}, ModelSilos},
        {"chimney", Batch::Landmarks, {7.f, 70.f, 7.f}, {{{}, {5.5f, 70.f, 5.5f}}}, ModelChimney},
        {"pump jack", Batch::Buildings, {12.f, 9.f, 4.f}, {{{}, {11.f, 4.f, 3.f}}}, ModelPumpJack},
        {"wind turbine", Batch::Landmarks, {44.f, 105.f, 10.f}, {{{}, {3.6f, 70.f, 3.6f}}}, ModelWindTurbine}};
    return things;
}

}  // namespace maps
