/*
 * Models the buildings of a map, from shops and villas to a mosque, towers and a tent, and lists
 * them with their sizes in one table. Each recipe builds around the origin with its front towards
 * -z, and takes its variations from `model.random`. Detail is left out when `model.near` is false,
 * but the random draws that later parts depend on are still made, so a building keeps its shape
 * and colours at either level of detail. `Use` sets the surface and colour for the plain shapes
 * that follow it.
 */
#include "content/maps/things/Nature.h"
#include "content/maps/things/Thing.h"

namespace maps {
namespace {

constexpr float kStorey = 3.5f;
constexpr float kShopStorey = 4.6f;
// `ModelTower` takes entry 5 by its index, so the list needs at least six colours.
constexpr Color kPlasters[] = {Color::Hex(0xF0DFC0), Color::Hex(0xE4C79C), Color::Hex(0xF6EEDF),
                               Color::Hex(0xD9B48C), Color::Hex(0xE9CDB4), Color::Hex(0xD8CBB6)};
constexpr Color kAwnings[] = {Color::Hex(0xB8392E), Color::Hex(0x1F7A5A), Color::Hex(0x27609A), Color::Hex(0xE09A2B)};
constexpr Color kGlasses[] = {Color::Hex(0xA8D0E8), Color::Hex(0x9AD0C4), Color::Hex(0xF0D2A0), Color::Hex(0x8FA4D0),
                              Color::Hex(0xE0E4EA)};
constexpr Color kNeons[] = {Color::Hex(0x40E0D0), Color::Hex(0xFF5FA8), Color::Hex(0xFFC060), Color::Hex(0x70A0FF)};
constexpr Color kMud = Color::Hex(0xC99C68);
constexpr Color kWhitewash = Color::Hex(0xFAF6EC);

/// Storeys from `base` up, and their roof.
void ModelFloors(Model& model, Vec3 base, Vec2 size, int floors, Facade facade, const Color& wall) {
    // With 0 floors no storey is drawn and the roof lies directly on `base`, which is how a shop
    // comes to have nothing above it.
    for (int floor = 0; floor < floors; ++floor)
        model.Storey(base + math::kUp * (kStorey * floor), InWorld(size, kStorey), facade, wall);
    model.Roof(base + math::kUp * (kStorey * floors), size, wall);
    model.Solid(base, InWorld(size, kStorey * static_cast<float>(floors)));
}

void ModelShopFronts(Model& model, Vec2 size, const Color& wall) {
    constexpr float kShopWidth = 8.f;
    model.Storey({}, InWorld(size, kShopStorey), Facade::Shops, wall);
    model.Solid({}, InWorld(size, kShopStorey));
    // A front of 26 m holds 3 shops, spread to 8.67 m each and centred at -8.67, 0 and 8.67. A
    // front narrower than 8 m gives 0, and the loop, with its division by `shops`, does not run.
    const int shops = static_cast<int>(size.x / kShopWidth);
    const float front = -size.y / 2.f;
    for (int shop = 0; shop < shops; ++shop) {
        const float x = (shop + 0.5f - shops / 2.f) * size.x / shops;
        // The sign and awning are drawn from the random stream before the check for `near`.
        // Otherwise the floors above, which are chosen next, would differ between near and far.
        const SignFace face = model.AnyShopSign();
        const Color awning = model.random.Pick(kAwnings);
        if (!model.near) continue;
        model.Sign({x, 4.5f, front - 0.45f}, 6.8f, face);
        const Vec3 corners[] = {{x - 3.5f, 2.9f, front - 1.6f},
                                {x - 3.5f, 3.6f, front},
                                {x + 3.5f, 3.6f, front},
                                {x + 3.5f, 2.9f, front - 1.6f}};
        // Drawn twice with the corners in opposite order, so that the awning shows from above and
        // from below.
        model.Use(Surface::Plain, awning)
            .Quad(corners[0], corners[1], corners[2], corners[3])
            .Quad(corners[3], corners[2], corners[1], corners[0]);
    }
}

void ModelShops(Model& model) {
    constexpr Vec2 kSize{26.f, 14.f};
    const Color wall = model.random.Pick(kPlasters);
    ModelShopFronts(model, kSize, wall);
    ModelFloors(model, math::kUp * kShopStorey, kSize, model.random.Range(0, 3),
                model.random.Chance(0.5f) ? Facade::Arches : Facade::Windows, wall);
}

void ModelApartments(Model& model) {
    constexpr Vec2 kSize{26.f, 20.f};
    // Balconies are listed twice to make them come up in two out of five buildings.
    constexpr Facade kStyles[] = {Facade::Balconies, Facade::Balconies, Facade::Windows, Facade::Offices,
                                  Facade::Arches};
    const Color wall = model.random.Pick(kPlasters);
    ModelShopFronts(model, kSize, wall);
    ModelFloors(model, math::kUp * kShopStorey, kSize, model.random.Range(2, 7), model.random.Pick(kStyles), wall);
}

void ModelVilla(Model& model) {
    constexpr Vec2 kYard{26.f, 28.f};
    constexpr float kWallHeight = 2.5f;
    const Color wall = model.random.Pick(kPlasters);
    // Either -1 or 1: it mirrors the house, the gate and the palm together.
    const float wing = model.random.Sign();
    const Facade facade = model.random.Chance(0.6f) ? Facade::Arches : Facade::Windows;
    ModelFloors(model, {wing * -3.f, 0.f, 3.f}, {15.f, 15.f}, model.random.Range(2, 4), facade, wall);
    // The side wing reaches 1.5 m into the main block, which leaves no gap between them: for
    // `wing` = 1 the block ends at x = 4.5 and the wing starts at 3.
    ModelFloors(model, {wing * 7.f, 0.f, 5.f}, {8.f, 8.f}, 1, facade, wall);
    model.Use(Surface::Plain, wall.Shaded(0.93f));
    model.Block({}, InWorld(kYard, kWallHeight));
    if (!model.near) return;
    model.Use(Surface::Plain, kWhitewash);
    // The posts stand at -13, -6.5, 0, 6.5 and 13. These values are exact as floats, so `<=` does
    // reach the last; a width whose quarter gets rounded could lose that post.
    for (float x = -kYard.x / 2.f; x <= kYard.x / 2.f; x += kYard.x / 4.f)
        model.Block({x, 0.f, -kYard.y / 2.f}, {0.7f, kWallHeight + 0.5f, 0.7f});
    model.Use(Surface::Plain, Color::Hex(0x54392A));
    // Centred at 3.25 and 5 m wide, the gate fits between the posts at 0 and 6.5, or between their
    // mirror images.
    model.Block({wing * kYard.x / 8.f, 0.f, -kYard.y / 2.f}, {5.f, kWallHeight + 0.2f, 0.3f});
    ModelPalmAt(model, {wing * 8.5f, 0.f, -9.f}, 7.5f);
}

void ModelMudHouse(Model& model) {
    const int floors = model.random.Range(1, 3);
    const Color wall = kMud.Shaded(model.random.Range(0.9f, 1.1f));
    for (int floor = 0; floor < floors; ++floor) {
        const Vec3 base(2.f * floor, 4.f * floor, floor);
        // Each floor is 4.5 m smaller and shifted by 2 m and 1 m, so it stands back from the one
        // below. The second spans -2.75 to 6.75 in x on a first that spans -7 to 7, leaving a
        // terrace mostly on one side.
        const Vec2 size = Vec2(14.f, 11.f) - 4.5f * floor;
        model.Storey(base, InWorld(size, 4.f), Facade::MudBrick, wall);
        model.Solid(base, InWorld(size, 4.f));
        model.Use(Surface::Plain, kWhitewash);
        model.Block(base + math::kUp * 4.f, InWorld(size + 0.2f, 0.3f));
        model.Use(Surface::Plain, wall.Shaded(0.85f));
        // The slab lies 0.03 m above the top of the whitewashed block, so that the two don't
        // flicker, and is smaller by 0.4 m on each side, which leaves a white rim.
        model.Slab(base + math::kUp * 4.33f, size - 0.6f);
    }
}

void ModelMosque(Model& model) {
    constexpr Vec3 kMinaret{13.f, 0.f, -10.f};
    model.Storey({-2.f, 0.f, 1.f}, {24.f, 7.f, 22.f}, Facade::Arches, kWhitewash);
    model.Solid({-2.f, 0.f, 1.f}, {24.f, 7.f, 22.f});
    model.Use(Surface::Plain, kWhitewash);
    model.Block({-2.f, 7.f, 1.f}, {24.5f, 1.f, 22.5f});
    // The points are a radius and a height above the given position. The last has radius 0, which
    // closes the top; the dome stands on it at 8 + 2 = 10.
    model.Turn({-2.f, 8.f, 1.f}, {{6.6f, 0.f}, {6.6f, 2.f}, {0.f, 2.f}}, 16);
    model.Turn(kMinaret,
               {{1.9f, 0.f},
                {1.5f, 18.f},
                {2.6f, 19.f},
                {2.6f, 20.f},
                {1.2f, 20.f},
                {1.1f, 27.f},
                {1.9f, 27.7f},
                {1.9f, 28.4f},
                {0.9f, 28.4f},
                {0.9f, 31.f}},
               10);
    model.Use(Surface::Plain, Color::Hex(0x3FA08C));
    model.Turn({-2.f, 10.f, 1.f},
               {{6.f, 0.f}, {6.4f, 1.8f}, {5.6f, 4.2f}, {3.6f, 6.3f}, {1.f, 7.6f}, {0.1f, 8.6f}, {0.f, 10.5f}}, 16);
    // The cap starts at the height where the shaft ends, 31, and is wider, 1.2 against 0.9, so it
    // covers the open end. Its sides must match the shaft's 10.
    model.Turn(kMinaret, {{1.2f, 31.f}, {1.f, 32.2f}, {0.1f, 34.f}, {0.f, 36.f}}, 10);
}

void ModelTower(Model& model) {
    constexpr float kPodium = kShopStorey + kStorey + 0.9f;
    Random& random = model.random;
    const Color glass = random.Pick(kGlasses);
    const Color neon = random.Pick(kNeons);
    const float height = random.Range(45.f, 150.f);
    const Vec2 size(random.Range(22.f, 32.f), random.Range(22.f, 30.f));
    const float taper = random.Chance(0.3f) ? 0.7f : 1.f;
    // The mast ends at 1.6 times the crown above the shaft. The tallest tower comes to 9 + 150 +
    // 48 = 207 m, within the 210 given in `Houses`; a greater height here needs a greater one
    // there.
    const float crown = random.Chance(0.6f) ? height * 0.2f : 3.f;
    model.Storey({}, {38.f, kShopStorey, 36.f}, Facade::Shops, kPlasters[5]);
    model.Solid({}, {38.f, kShopStorey, 36.f});
    ModelFloors(model, math::kUp * kShopStorey, {38.f, 36.f}, 1, Facade::Offices, kPlasters[5]);

    model.GlassShaft(math::kUp * kPodium, InWorld(size, height), glass, taper);
    model.GlassShaft(math::kUp * (kPodium + height), InWorld(size * taper * 0.68f, crown), glass);
    model.UseLamp(neon);
    // The glowing band stands out 0.4 m on each side and runs from 1 m below the shaft's top to
    // 0.3 m above, hiding the step to the narrower crown.
    model.Block(math::kUp * (kPodium + height - 1.f), InWorld(size * taper + 0.8f, 1.3f));
    model.Use(Surface::Plain, Color::Gray(0.7f));
    model.Beam(math::kUp * (kPodium + height + crown), math::kUp * (kPodium + height + 1.6f * crown), 0.7f);
}

void ModelTent(Model& model) {
    constexpr int kStripes = 7;
    constexpr float kWidth = 1.3f;
    const Color cloth = Color::Hex(model.random.Chance(0.5f) ? 0x2C2622 : 0x9A2F28);
    for (int stripe = 0; stripe < kStripes; ++stripe) {
        // Seven stripes of 1.3 m are centred on the origin, from -4.55 to 4.55. The odd count puts
        // the coloured cloth at both ends.
        const float left = (stripe - kStripes / 2.f) * kWidth;
        const auto edge = [](float x) {
            return MeshBuilder::Ring{{x, 2.f, -3.f}, {x, 3.2f, 0.f}, {x, 1.7f, 3.f}, {x, 0.f, 3.1f}};
        };
        // The second strip swaps the edges, so that the cloth also shows from inside the tent.
        model.Use(Surface::Plain, stripe % 2 ? kWhitewash : cloth)
            .Strip(edge(left), edge(left + kWidth))
            .Strip(edge(left + kWidth), edge(left));
    }
    model.Use(Surface::Plain, Color::Hex(0x6B4A2E));
    for (const float x : {-4.4f, 0.f, 4.4f}) model.Beam({x, 0.f, -2.9f}, {x, 2.f, -2.9f}, 0.1f);
    model.Use(Surface::Plain, Color::Hex(0x9A2F28));
    model.Block({}, {8.f, 0.1f, 5.f});
}

}  // namespace

std::span<const Thing> Houses() {
    // The array is static because the returned span only points to it. The sizes are written by
    // hand and have to follow the recipes.
    static const Thing things[] = {
        {"shops", Batch::Buildings, {26.f, 18.f, 14.f}, {{{}, {26.f, 8.f, 14.f}}}, ModelShops},
        {"apartments", Batch::Buildings, {26.f, 32.f, 20.f}, {{{}, {26.f, 18.f, 20.f}}}, ModelApartments},
        {"villa", Batch::Buildings, {26.f, 16.f, 28.f}, {{{}, {26.f, 7.f, 28.f}}}, ModelVilla},
        {"mud house", Batch::Buildings, {14.f, 9.f, 11.f}, {{{}, {14.f, 4.f, 11.f}}}, ModelMudHouse},
        {"mosque", Batch::Landmarks, {32.f, 36.f, 26.f}, {{{}, {30.f, 8.f, 24.f}}}, ModelMosque},
        {"tower",
         Batch::Landmarks,
         {38.f, 210.f, 36.f},
         {{{}, {38.f, 9.f, 36.f}}, {{}, {24.f, 54.f, 24.f}}},
         ModelTower},
        {"tent", Batch::Buildings, {10.f, 4.f, 7.f}, {{{}, {9.f, 2.5f, 6.f}}}, ModelTent}};
    return things;
}

}  // namespace maps
