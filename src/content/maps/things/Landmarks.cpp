/*
 * Models the big one-off structures, among them gates astride roads, a racecourse, a fort and the
 * tallest tower, and lists them in the table that Landmarks() returns. Dimensions are fixed here;
 * variation comes in through Model's own methods, such as the bays that Storey picks.
 * ModelNameBoard and ModelWatchtower are shared between recipes, and Feet gives things that span a
 * road two solid boxes with a gap between. Many numbers depend on each other: a beam, sign or cap
 * is placed from the size of the part it touches, so change them together.
 */
#include "content/maps/things/Nature.h"
#include "content/maps/things/Props.h"
#include "content/maps/things/Thing.h"
#include "engine/math/Rotation.h"

namespace maps {
namespace {

constexpr Color kWhite = Color::Hex(0xF7F4EC);
constexpr Color kGold = Color::Hex(0xE5AE3E);
constexpr Color kStone = Color::Hex(0xE4CFA8);
constexpr Color kMud = Color::Hex(0xC4935E);

/// A name board that can be read from both ways of a road.
void ModelNameBoard(Model& model, Vec3 centre, float width) {
    // A sign faces -z unless turned, so the board on the +z side gets half a turn. Boards reach
    // 0.22 behind their faces, which leaves their backs 0.16 apart.
    model.Sign(centre + math::kBack * 0.3f, width, SignFace::Landmark);
    model.Sign(centre + math::kForward * 0.3f, width, SignFace::Landmark, 180.f);
}

/// A golden horseshoe that stands on its heels astride the boulevard.
void ModelHorseshoe(Model& model) {
    constexpr int kSteps = 30;
    constexpr float kOpening = 118.f;
    // Follows the bar from one heel (share 0) over the top (0.5) to the other heel (1). `out`
    // moves away from the middle of the bar and `z` through its depth. At share 0.5 the angle is 0
    // and the centre line is at y = 17 + 27 = 44.
    const auto at = [](float share, float out, float z) {
        const Vec2 way = math::Rotate({0.f, 1.f}, kOpening * (1.f - 2.f * share));
        return Vec3(way.x * (29.f + out), 17.f + way.y * (27.f + out), z);
    };
    std::vector<MeshBuilder::Ring> rings;
    for (int step = 0; step <= kSteps; ++step) {
        const float share = static_cast<float>(step) / kSteps;
        const Vec3 corners[] = {at(share, 2.6f, -1.5f), at(share, -2.6f, -1.5f), at(share, -2.6f, 1.5f),
                                at(share, 2.6f, 1.5f)};
        // Lists each corner twice, as the end of one side and the start of the next, so a ring has
        // eight points for four sides.
        rings.push_back(
            {corners[0], corners[1], corners[1], corners[2], corners[2], corners[3], corners[3], corners[0]});
    }
    model.Use(Surface::Plain, kGold).Loft(rings);
    model.Use(Surface::Plain, Color::Hex(0x6B4A1E));
    // The studs are 3.2 deep in a bar 3 deep, so they show on both faces. The shares mirror each
    // other about 0.5 and leave the crown bare.
    for (const float share : {0.12f, 0.2f, 0.28f, 0.36f, 0.64f, 0.72f, 0.8f, 0.88f})
        model.mesh.Box(at(share, 0.f, 0.f), {1.3f, 1.3f, 3.2f});
    model.Use(Surface::Plain, kStone);
    // The heels end between about 3 and 5.6 m up, so these 6 m plinths hide the open ends of the
    // loft.
    for (const float side : {-1.f, 1.f}) model.Block({side * 26.5f, 0.f, 0.f}, {8.f, 6.f, 6.f});
    model.Use(Surface::Plain, kWhite);
    // This beam's radius is 0.27, so it stays behind the faces of the name boards, which stand 0.3
    // either side of it.
    model.Beam({-28.f, 12.f, 0.f}, {28.f, 12.f, 0.f}, 0.45f);
    ModelNameBoard(model, {0.f, 13.5f, 0.f}, 20.f);
}

void ModelGrandstand(Model& model) {
    constexpr float kLength = 150.f;
    constexpr int kTiers = 7;
    constexpr int kSails = 6;
    for (int tier = 0; tier < kTiers; ++tier) {
        model.Use(Surface::Plain, tier % 2 ? kWhite : Color::Hex(0x2F8A62));
        // Each tier is a full block from the ground, 1.5 higher than the one in front. The last
        // ends at z = 1.9, just short of the building, which starts at z = 2.
        model.Block({0.f, 0.f, -15.f + 2.6f * tier}, {kLength, 1.5f * (tier + 1), 2.6f});
    }
    for (int floor = 0; floor < 3; ++floor)
        model.Storey({0.f, 5.f * floor, 9.f}, {kLength + 1.f, 5.f, 14.f}, floor == 2 ? Facade::Offices : Facade::Arches,
                     kStone);
    model.Use(Surface::Plain, kWhite);
    model.Block({0.f, 15.f, 9.f}, {kLength + 2.f, 1.f, 15.f});
    for (int sail = 0; sail < kSails; ++sail) {
        // Spreads the masts evenly about the middle: six over 150 m stand 25 apart, from -62.5 to
        // 62.5. The sails have a radius of 16 and so run into each other.
        const Vec3 mast((sail + 0.5f - kSails / 2.f) * kLength / kSails, 0.f, 1.f);
        model.Use(Surface::Plain, kWhite);
        model.Turn(mast, {{0.f, 22.f}, {16.f, 18.f}, {16.f, 18.f}, {8.f, 21.f}, {3.f, 26.f}, {0.3f, 34.f}, {0.f, 39.f}},
                   12);
        model.Beam(mast, mast + math::kUp * 22.f, 0.8f);
    }
    // The board reaches up to 16.25, across the edge of the roof slab at z = 16.5, so it has to
    // stand further out than that.
    model.Sign({0.f, 13.f, 16.6f}, 26.f, SignFace::Landmark, 180.f);
}

/// An oval of raked dirt between white rails, around a lawn.
void ModelRacecourse(Model& model) {
    // Returns a closed ring: two half circles, with centres at z = 190 and -190. The straights are
    // not stepped; they are the gaps between the end of one bend and the start of the other. At
    // radius 110 the ring is 220 wide and 600 long.
    const auto oval = [](float radius, float height) {
        constexpr int kBendSteps = 20;
        MeshBuilder::Ring ring;
        for (const float end : {1.f, -1.f}) {
            for (int step = 0; step <= kBendSteps; ++step)
                ring.push_back(InWorld(
                    math::Rotate({-end * radius, 0.f}, -180.f * step / kBendSteps) + Vec2(0.f, end * 190.f), height));
        }
        // Repeats the first point, so that loops over neighbouring points also cover the last
        // side.
        ring.push_back(ring.front());
        return ring;
    };
    model.Use(Surface::Plain, Color::Hex(0x9A6844)).Strip(oval(110.f, 0.04f), oval(86.f, 0.04f));
    MeshBuilder& mesh = model.Use(Surface::Grass);
    const uint32_t middle = mesh.AddVertex({0.f, 0.04f, 0.f});
    for (const Vec3& point : oval(86.f, 0.04f)) {
        const uint32_t rim = mesh.AddVertex(point, math::kUp, OnGround(point) / 16.f);
        // Fans the lawn out from the middle. The first rim vertex is middle + 1 and has no
        // neighbour yet, so triangles start with the second. This relies on vertices being
        // numbered in the order they are added.
        if (rim > middle + 1) mesh.AddTriangle(middle, rim - 1, rim);
    }
    model.Use(Surface::Plain, kWhite);
    for (const float radius : {86.f, 110.f}) {
        const MeshBuilder::Ring rail = oval(radius, 1.2f);
        for (size_t i = 1; i < rail.size(); ++i) {
            model.Beam(rail[i - 1], rail[i], 0.2f);
            // Posts are for the near look, at most 8 m apart: a 380 m straight gets 48. With none,
            // the loop below does not run, so nothing is divided by zero.
            const int posts = model.near ? math::CeilToInt(math::Distance(rail[i - 1], rail[i]) / 8.f) : 0;
            for (int post = 0; post < posts; ++post) {
                // Stops short of the end of the segment, because the next one plants its first
                // post there.
                const Vec3 top = math::Lerp(rail[i - 1], rail[i], static_cast<float>(post) / posts);
                model.Beam(math::Flatten(top), top, 0.15f);
            }
        }
    }
}

/// Two stacks of huge drums, with the strip's name slung between them.
void ModelBarrelGate(Model& model) {
    constexpr float kScale = 7.f;
    // Slightly more than a scaled drum's diameter, so that neighbours do not touch.
    constexpr float kWidth = 2.05f * kDrumRadius * kScale;
    constexpr Color kPaints[] = {Color::Hex(0xD8392A), Color::Hex(0x2F7FD0), Color::Hex(0xF0A020)};
    for (const float side : {-1.f, 1.f}) {
        for (int level = 0; level < 3; ++level) {
            for (int drum = 0; drum < 3 - level; ++drum) {
                // Levels hold three, two and one drums. Half a width of shift per level sets a
                // drum above the gap between the two below it.
                const Vec3 base(side * (21.f + (drum + level / 2.f) * kWidth), level * kDrumHeight * kScale, 0.f);
                ModelDrum(model.Use(Surface::Plain).Push(base, math::kNoRotation, Vec3(kScale)),
                          kPaints[(level + drum) % 3], 16);
                // Undoes the Push above; without it the scale and offset would pile up from drum
                // to drum.
                model.mesh.Pop();
            }
        }
    }
    model.Use(Surface::Plain, Color::Hex(0x34302E));
    // Both beams pass behind the boards, which cover heights from 14.2 to 20.2.
    for (const float y : {15.5f, 19.f}) model.Beam({-25.f, y, 0.f}, {25.f, y, 0.f}, 0.45f);
    ModelNameBoard(model, {0.f, 17.2f, 0.f}, 24.f);
}

void ModelHypermarket(Model& model) {
    constexpr Color kBrand = Color::Hex(0x1F8A55);
    constexpr Vec2 kSize{170.f, 80.f};
    constexpr float kFront = -kSize.y / 2.f;
    model.Storey({}, InWorld(kSize, 5.5f), Facade::Shops, kWhite);
    model.Storey(math::kUp * 5.5f, InWorld(kSize, 6.f), Facade::Cladding, kWhite);
    model.Roof(math::kUp * 11.5f, kSize, kWhite);
    model.Use(Surface::Plain, kBrand)
        .Box({0.f, 10.5f, 0.f}, InWorld(kSize + 0.8f, 1.8f))
        .Box({0.f, 5.3f, kFront - 1.5f}, {kSize.x, 0.5f, 3.f});
    // The frame covers heights from 7 to 21, so the 7 m legs below meet its bottom edge.
    model.Use(Surface::Plain, Color::Hex(0xF5BE2E)).Box({0.f, 14.f, kFront - 1.f}, {50.f, 14.f, 3.f});
    for (const float x : {-23.f, 23.f}) model.Block({x, 0.f, kFront - 1.f}, {4.f, 7.f, 3.f});
    // The frame's front is 2.5 ahead of the wall. At 2.9, the sign's backing, which reaches 0.22
    // behind its face, still clears it.
    model.Sign({0.f, 14.f, kFront - 2.9f}, 44.f, SignFace::Landmark);
}

/// A striped mushroom.
void ModelWaterTower(Model& model) {
    constexpr int kStripes = 20;
    constexpr Vec2 kBowl[] = {{3.4f, 36.f}, {7.f, 44.f}, {19.f, 53.f}, {19.f, 55.f}, {9.f, 59.f}, {0.f, 60.f}};
    model.Use(Surface::Plain, kWhite);
    model.Turn({}, {{5.f, 0.f}, {3.4f, 8.f}, {3.4f, 36.f}}, 16);
    // Each stripe is a wedge of 18 degrees with its own colour. Keep the number even, or two
    // stripes of one colour meet where the circle closes.
    for (int stripe = 0; stripe < kStripes; ++stripe) {
        std::vector<MeshBuilder::Ring> rings;
        for (const Vec2& point : kBowl) {
            const auto at = [&](int edge) {
                return InWorld(math::Rotate({point.x, 0.f}, 360.f * edge / kStripes), point.y);
            };
            rings.push_back({at(stripe), at(stripe + 1)});
        }
        model.Use(Surface::Plain, stripe % 2 ? kWhite : Color::Hex(0x2D7CC0)).Loft(rings);
    }
}

/// The city's tallest tower: a tapering shaft that carries a ring of light and a needle.
void ModelSpire(Model& model) {
    constexpr Color kGlass = Color::Hex(0xB4CCF0);
    model.Storey({}, {64.f, 7.f, 64.f}, Facade::Arches, kStone);
    model.Roof(math::kUp * 7.f, {64.f, 64.f}, kStone);
    model.GlassShaft(math::kUp * 7.f, {52.f, 250.f, 52.f}, kGlass, 0.3f);
    model.UseLamp(Color::Hex(0x60F0E0));
    for (int corner = 0; corner < 4; ++corner) {
        // Starts at the corners of the 52 m shaft and ends at the corners of its top. The factor
        // 0.3 repeats the taper given to GlassShaft and 257 is the top's height (7 + 250); change
        // them together.
        const Vec2 out = math::Rotate(Vec2(26.f), 90.f * corner);
        model.Beam(InWorld(out, 7.f), InWorld(out * 0.3f, 257.f), 1.5f);
    }
    // Has to come before the next Use, so that the ring still has the lamp surface. The two glass
    // shapes below meet its rims at 268 and 272.
    model.Turn({}, {{26.f, 268.f}, {26.f, 272.f}}, 24);
    model.Use(Surface::Plain, kGlass);
    model.Turn({}, {{8.f, 255.f}, {26.f, 268.f}}, 24);
    model.Turn({}, {{26.f, 272.f}, {7.f, 282.f}, {2.f, 296.f}, {0.5f, 350.f}}, 24);
}

/// A giant coffee pot, for the middle of a roundabout.
void ModelCoffeePot(Model& model) {
    model.Use(Surface::Plain, kStone);
    model.Turn({}, {{4.5f, 0.f}, {4.5f, 1.4f}, {4.5f, 1.4f}, {0.f, 1.4f}}, 16);
    model.Use(Surface::Plain, kGold);
    // Profile heights count from the top of the plinth. The spout and handle below are placed from
    // the ground instead.
    model.Turn(math::kUp * 1.4f,
               {{2.6f, 0.f},
                {3.1f, 1.2f},
                {2.6f, 3.f},
                {1.3f, 5.4f},
                {1.4f, 6.6f},
                {2.1f, 8.2f},
                {1.5f, 9.2f},
                {0.4f, 10.4f},
                {0.55f, 11.f},
                {0.f, 12.8f}},
               16);
    model.mesh.Cone({1.2f, 7.f, 0.f}, {3.4f, 9.8f, 0.f}, 0.9f, 0.6f, 8)
        .Cone({3.2f, 9.8f, 0.f}, {5.6f, 9.f, 0.f}, 0.6f, 0.05f, 8);
    // The first and last points lie inside the body, so the open curve joins it without a gap.
    const Vec3 handle[] = {
        {-1.8f, 9.2f, 0.f}, {-4.f, 9.4f, 0.f}, {-4.5f, 7.6f, 0.f}, {-3.6f, 4.6f, 0.f}, {-2.5f, 3.8f, 0.f}};
    for (size_t i = 1; i < std::size(handle); ++i) model.mesh.Cylinder(handle[i - 1], handle[i], 0.35f, 6);
    model.LightPool({}, 13.f, kGold.WithAlpha(0.4f));
}

void ModelWatchtower(Model& model, Vec3 foot, float height) {
    constexpr int kMerlons = 10;
    model.Use(Surface::Plain, kMud);
    // The wall starts 1 m below `foot` and narrows from a radius of 6 to 4.2, then flares to a
    // platform of 4.8 that carries the merlons.
    model.Turn(
        foot, {{6.f, -1.f}, {4.2f, height - 2.5f}, {4.8f, height - 2.f}, {4.8f, height}, {4.8f, height}, {0.f, height}},
        14);
    model.Use(Surface::Plain, kWhite);
    for (int merlon = 0; merlon < kMerlons; ++merlon) {
        const Vec3 place = foot + InWorld(math::Rotate({4.2f, 0.f}, 360.f * merlon / kMerlons), height);
        model.mesh.Cone(place, place + math::kUp * 1.8f, 0.9f, 0.f, 4, false);
    }
}

void ModelFort(Model& model) {
    constexpr Vec2 kSize{76.f, 56.f};
    model.Storey({}, InWorld(kSize, 6.f), Facade::MudBrick, kMud);
    model.Storey(math::kUp * 6.f, InWorld(kSize, 6.f), Facade::MudBrick, kMud);
    model.Roof(math::kUp * 12.f, kSize, kMud);
    // The keep goes on from the top of the outer walls: floors 2 and 3 start at 12 and 18, which
    // puts its roof at 24.
    for (int floor = 2; floor < 4; ++floor)
        model.Storey(math::kUp * (6.f * floor), {26.f, 6.f, 22.f}, Facade::MudBrick, kMud);
    model.Roof(math::kUp * 24.f, {26.f, 22.f}, kWhite);
    for (const float x : {-0.5f, 0.5f}) {
        // Multiplying by plus and minus a half gives the four corners, here x = ±38 and z = ±28.
        for (const float z : {-0.5f, 0.5f}) ModelWatchtower(model, InWorld(kSize * Vec2(x, z)), 22.f);
    }
    model.Use(Surface::Plain, Color::Hex(0x54392A));
    model.Block({0.f, 0.f, -kSize.y / 2.f}, {7.f, 7.f, 0.6f});
    model.Sign({0.f, 9.5f, -kSize.y / 2.f - 0.4f}, 14.f, SignFace::Landmark);
}

/// A mud-brick gateway astride the highway.
void ModelDesertGate(Model& model) {
    for (const float side : {-1.f, 1.f}) ModelWatchtower(model, {side * 23.f, 0.f, 0.f}, 21.f);
    // The ends reach x = ±20, inside the towers, so no gap shows between them.
    model.Storey(math::kUp * 10.f, {40.f, 5.f, 4.f}, Facade::MudBrick, kMud);
    model.Use(Surface::Plain, kWhite);
    // A storey is open above and below. These boxes close it and, being deeper than the wall, form
    // ledges.
    for (const float y : {9.8f, 15.2f}) model.mesh.Box(math::kUp * y, {40.f, 0.5f, 4.4f});
    for (const float side : {-1.f, 1.f})
        model.Sign({0.f, 12.5f, side * 2.3f}, 16.f, SignFace::Landmark, side > 0.f ? 180.f : 0.f);
}

/// A covered walkway over a road, between two stair towers.
void ModelFootbridge(Model& model) {
    constexpr float kDeck = 7.f;
    for (const float side : {-1.f, 1.f}) {
        model.Storey({side * 26.f, 0.f, 0.f}, {6.f, kDeck, 7.f}, Facade::Arches, kStone);
        model.Use(Surface::Plain, kStone);
        model.Block({side * 26.f, kDeck, 0.f}, {6.f, 5.f, 7.f});
    }
    model.Storey(math::kUp * kDeck, {46.f, 3.4f, 4.f}, Facade::Offices, kWhite);
    model.Use(Surface::Plain, kStone);
    for (const float y : {kDeck, kDeck + 3.5f}) model.mesh.Box(math::kUp * y, {46.f, 0.6f, 4.6f});
    // The boards hang on opposite sides of the middle, so traffic from either way finds its own on
    // the same hand.
    for (const float side : {-1.f, 1.f})
        model.Sign({-side * 10.f, kDeck + 1.f, side * 2.6f}, 10.f, SignFace::Ahead, side > 0.f ? 180.f : 0.f);
}

/// The two feet of something that stands astride a road.
std::vector<Thing::Solid> Feet(float offset, Vec3 size) {
    // The space between the boxes stays clear. For the horseshoe, 26.5 less half of 8 leaves 22.5
    // on either side of the middle.
    return {{{-offset, 0.f, 0.f}, size}, {{offset, 0.f, 0.f}, size}};
}

}  // namespace

std::span<const Thing> Landmarks() {
    // The racecourse has an empty list and so no solid boxes. The spire has two: a low one for its
    // base and a narrower one, 250 high, for its shaft.
    static const Thing things[] = {
        {"horseshoe", Batch::Landmarks, {64.f, 48.f, 8.f}, Feet(26.5f, {8.f, 20.f, 6.f}), ModelHorseshoe},
        {"grandstand", Batch::Landmarks, {154.f, 40.f, 34.f}, {{{}, {151.f, 12.f, 32.f}}}, ModelGrandstand},
        {"racecourse", Batch::Landmarks, {224.f, 2.f, 604.f}, {}, ModelRacecourse},
        {"barrel gate", Batch::Landmarks, {70.f, 23.f, 6.f}, Feet(26.2f, {15.f, 15.f, 5.f}), ModelBarrelGate},
        {"hypermarket", Batch::Landmarks, {172.f, 22.f, 86.f}, {{{}, {170.f, 12.f, 80.f}}}, ModelHypermarket},
        {"water tower", Batch::Landmarks, {12.f, 60.f, 12.f}, {{{}, {8.f, 40.f, 8.f}}}, ModelWaterTower},
        {"spire",
         Batch::Landmarks,
         {66.f, 350.f, 66.f},
         {{{}, {64.f, 8.f, 64.f}}, {{}, {36.f, 250.f, 36.f}}},
         ModelSpire},
        {"coffee pot", Batch::Buildings, {10.f, 15.f, 10.f}, {{{}, {7.4f, 10.f, 7.4f}}}, ModelCoffeePot},
        {"fort", Batch::Landmarks, {90.f, 30.f, 70.f}, {{{}, {84.f, 13.f, 64.f}}}, ModelFort},
        {"footbridge", Batch::Buildings, {58.f, 12.f, 8.f}, Feet(26.f, {6.f, 12.f, 7.f}), ModelFootbridge},
        {"desert gate", Batch::Landmarks, {60.f, 24.f, 12.f}, Feet(23.f, {10.f, 21.f, 10.f}), ModelDesertGate}};
    return things;
}

}  // namespace maps
