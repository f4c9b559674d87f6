/*
 * Models the roadside things and lists them in one table, which ties each name to its batch, plot,
 * solids and model function. A model function draws around the origin, with the road towards -z
 * and traffic coming from +x, and several draw less when the model is not near. Solids are given
 * apart from the meshes, so a changed shape needs its table entry checked too. Where a thing has
 * several posts, one array of places feeds both.
 */
#include "content/maps/things/Model.h"
#include "content/maps/things/Props.h"
#include "content/maps/things/Thing.h"
#include "engine/math/Rotation.h"

namespace maps {
namespace {

constexpr Color kPole = Color::Hex(0xA9AEB2);
constexpr Color kSodium = Color::Hex(0xFFD9A0);
constexpr Color kFuelBrand = Color::Hex(0x0E8F7E);
constexpr Color kWhite = Color::Hex(0xF2F0EA);
constexpr Color kDark = Color::Hex(0x26282C);
constexpr float kLampHeight = 10.5f;
/// A sign with this yaw faces the nearest traffic.
constexpr float kFacingTraffic = -90.f;

/// An arm that reaches along z, the way that `side` says, with its lamp.
void ModelLampArm(Model& model, float side) {
    // For side -1 the elbow is at z = -1.1 and the head at z = -3.2, out over the road; side 1
    // mirrors both.
    const Vec3 elbow(0.f, kLampHeight + 0.7f, side * 1.1f);
    const Vec3 head(0.f, kLampHeight + 0.9f, side * 3.2f);
    model.Use(Surface::Plain, kPole);
    // Starts at 10.1 m, just below the pole's top at 10.2 m, so that the two overlap without a
    // gap. From afar one straight beam replaces the bent arm.
    model.Beam({0.f, kLampHeight - 0.4f, 0.f}, model.near ? elbow : head, 0.13f);
    if (model.near) {
        model.Beam(elbow, head, 0.12f);
        model.mesh.Box(head, {0.42f, 0.16f, 1.2f});
        model.UseLamp(kSodium).Box(head + math::kDown * 0.12f, {0.34f, 0.1f, 0.9f});
        model.LightPool({0.f, side * 6.f}, 15.f, kSodium.WithAlpha(0.36f));
    }
    // Drawn near and far alike, so a distant lamp still shows its light although its head and
    // light pool are left out.
    model.Halo(head + math::kDown * 0.15f, 1.7f, kSodium);
}

void ModelLamp(Model& model) {
    model.Use(Surface::Plain, kPole).Cone({}, {0.f, kLampHeight - 0.3f, 0.f}, 0.17f, 0.09f, model.Sides(6), false);
    if (model.near) {
        model.Use(Surface::Plain, kWhite.Shaded(0.85f));
        model.Block({}, {0.5f, 0.7f, 0.5f});
    }
    ModelLampArm(model, -1.f);
}

void ModelTwinLamp(Model& model) {
    ModelLamp(model);
    ModelLampArm(model, 1.f);
}

void ModelFloodlight(Model& model) {
    constexpr float kHeight = 20.f;
    model.Use(Surface::Plain, kPole).Cone({}, {0.f, kHeight, 0.f}, 0.32f, 0.15f, model.Sides(6), false);
    model.mesh.Box({0.f, kHeight + 0.8f, 0.f}, {3.6f, 1.8f, 0.3f});
    // The lamp panel reaches from z = -0.275 to -0.125 and the housing's front is at -0.15, so it
    // is sunk in a little and stands out towards the road.
    model.UseLamp(kWhite).Box({0.f, kHeight + 0.8f, -0.2f}, {3.3f, 1.5f, 0.15f});
}

void ModelGantry(Model& model) {
    constexpr float kHeight = 7.6f;
    constexpr float kReach = 16.f;
    model.Use(Surface::Plain, kPole);
    model.Beam({}, {0.f, kHeight + 1.f, 0.f}, 0.5f);
    // Two parallel rails, at 7.1 and 8.1 m, carry the signs across the road from a single post.
    for (const float y : {kHeight - 0.5f, kHeight + 0.5f}) model.Beam({0.f, y, 0.f}, {0.f, y, -kReach}, 0.2f);
    model.Sign({0.4f, kHeight, -4.4f}, 7.6f, SignFace::Exit, kFacingTraffic);
    model.Sign({0.4f, kHeight, -12.4f}, 7.6f, SignFace::Ahead, kFacingTraffic);
}

void ModelBillboard(Model& model) {
    // Picked once before the loop, so that both sides of the billboard carry the same sign.
    const SignFace face = model.AnyShopSign();
    model.Use(Surface::Plain, kDark.Shaded(1.6f));
    model.Beam({}, {0.f, 8.f, 0.f}, 0.7f);
    // Side 1 puts a sign at x = 0.5 that faces the nearest traffic; side -1 puts one at x = -0.5
    // with the yaw reversed, for the other direction.
    for (const float side : {-1.f, 1.f}) model.Sign({side * 0.5f, 9.4f, 0.f}, 13.f, face, side * kFacingTraffic);
}

void ModelSpeedCamera(Model& model) {
    model.Use(Surface::Plain, kPole);
    model.Beam({}, {0.f, 5.4f, 0.f}, 0.22f);
    model.Use(Surface::Plain, Color::Hex(0xF5BE2E)).Box({0.f, 5.6f, 0.f}, {1.1f, 0.9f, 0.8f});
    model.Use(Surface::Plain, kDark)
        .Cylinder({0.5f, 5.72f, 0.f}, {0.72f, 5.72f, 0.f}, 0.2f, 8)
        .Box({0.56f, 5.33f, 0.f}, {0.04f, 0.16f, 0.5f});
    model.Sign({0.35f, 3.8f, 0.f}, 3.2f, SignFace::Radar, kFacingTraffic);
}

void ModelMarkerPost(Model& model) {
    // Too small to matter from afar, so the distant version has no geometry at all.
    if (!model.near) return;
    model.Use(Surface::Plain, kWhite);
    model.Beam({}, {0.f, 0.85f, 0.f}, 0.14f);
    model.Use(Surface::Plain, Color::Hex(0xE0402E));
    model.Block({0.f, 0.85f, 0.f}, {0.15f, 0.25f, 0.15f});
}

void ModelFlag(Model& model) {
    constexpr Color kCloths[] = {Color::Hex(0x1F8A55), Color::Hex(0xF2F0EA), Color::Hex(0xFFB020),
                                 Color::Hex(0xC8372D)};
    const Color cloth = model.random.Pick(kCloths);
    model.Use(Surface::Plain, kWhite);
    model.Beam({}, {0.f, 7.f, 0.f}, 0.1f);
    const Vec3 corners[] = {{0.f, 2.8f, 0.f}, {0.f, 7.f, 0.f}, {0.25f, 6.6f, 1.1f}, {0.35f, 3.2f, 0.9f}};
    // The same four corners in both orders, so that the cloth has a face on either side.
    model.Use(Surface::Plain, cloth)
        .Quad(corners[0], corners[1], corners[2], corners[3])
        .Quad(corners[3], corners[2], corners[1], corners[0]);
}

void ModelBarrel(Model& model) {
    // Both random draws come before the near test, so the near and the distant version take the
    // same draws and arrive at the same colour.
    const Color paint =
        Color::Hex(model.random.Chance(0.8f) ? 0xD8392A : 0xF0A020).Shaded(model.random.Range(0.8f, 1.05f));
    MeshBuilder& mesh = model.Use(Surface::Plain, paint);
    if (model.near) return ModelDrum(mesh, paint, 8);
    // A square tube with no band or lid. Its corners are at 0.432 and its flat sides at about
    // 0.305 from the middle, on either side of the drum's 0.36, so it looks about as wide.
    mesh.Lathe({{kDrumRadius * 1.2f, 0.f}, {kDrumRadius * 1.2f, kDrumHeight}}, 4);
}

void ModelTyreStack(Model& model) {
    for (int tyre = 0; tyre < 4; ++tyre) {
        model.Use(Surface::Plain, tyre == 2 ? kWhite : kDark.Shaded(1.2f));
        model.Turn({0.f, 0.28f * tyre, 0.f}, {{0.4f, 0.f}, {0.5f, 0.14f}, {0.4f, 0.28f}}, 8);
    }
    // Closes the top with a shallow funnel, from the rim at 1.12 m (four tyres of 0.28) down to
    // 0.15 m lower in the middle. It keeps the dark colour of the last tyre.
    model.Turn({0.f, 1.12f, 0.f}, {{0.4f, 0.f}, {0.f, -0.15f}}, 8);
}

void ModelPylon(Model& model) {
    constexpr float kHeight = 34.f;
    const int panels = model.near ? 5 : 2;
    // A point on one leg, at a share of the height from 0 to 1. The squared term makes the legs
    // curve inwards: each coordinate is 3.45 at the foot, 1.2 halfway up and 0.45 at the top.
    const auto leg = [&](int corner, float share) {
        return InWorld(math::Rotate(Vec2(3.f * math::Square(1.f - share) + 0.45f), 90.f * corner), kHeight * share);
    };
    model.Use(Surface::Plain, kPole.Shaded(0.7f));
    for (int corner = 0; corner < 4; ++corner) {
        for (int panel = 0; panel < panels; ++panel) {
            // The cast matters: an integer division would give 0 for every panel.
            const float low = static_cast<float>(panel) / panels;
            const float high = (panel + 1.f) / panels;
            model.Beam(leg(corner, low), leg(corner, high), 0.3f);
            // The brace climbs to the next leg. For the last corner that is corner 4, a turn of
            // 360 degrees, which lands on corner 0 again without a modulo.
            model.Beam(leg(corner, low), leg(corner + 1, high), 0.18f);
        }
    }
    for (const float y : {23.f, 27.5f, 32.f}) model.Beam({0.f, y, -5.5f}, {0.f, y, 5.5f}, 0.4f);
}

// One island with two dispensers. It takes its place as an argument and adds it to every position,
// where ModelTyreBay moves the mesh's origin instead.
void ModelFuelPump(Model& model, Vec3 place) {
    model.Use(Surface::Plain, kWhite);
    // The column ends at 5.6 m, just inside the lit panel of the canopy, whose underside is at
    // 5.575 m.
    model.Block(place, {0.6f, 5.6f, 0.6f});
    for (const float x : {-1.5f, 1.5f}) {
        model.Use(Surface::Plain, kFuelBrand);
        model.Block(place + math::kRight * x, {1.f, 1.9f, 0.55f});
        // Deeper than the dispenser, 0.6 against 0.55, so the display shows on both of its faces.
        model.UseLamp(kWhite).Box(place + Vec3(x, 1.45f, 0.f), {0.7f, 0.45f, 0.6f});
    }
    model.Use(Surface::Plain, Color::Hex(0xF2C23A));
    model.Block(place, {4.6f, 0.2f, 0.9f});
}

// Shared by the model and by the solids in the table, so moving a pump moves what cars hit as
// well.
constexpr Vec3 kPumps[] = {{-8.f, 0.f, -5.5f}, {8.f, 0.f, -5.5f}, {-8.f, 0.f, 5.5f}, {8.f, 0.f, 5.5f}};

void ModelFuelCanopy(Model& model) {
    for (const Vec3& place : kPumps) ModelFuelPump(model, place);
    model.Use(Surface::Plain, kFuelBrand).Box({0.f, 6.4f, 0.f}, {32.f, 1.2f, 22.f});
    // Overlaps the bottom of the roof and is 0.2 m larger each way, so it lights the underside and
    // shows as a thin bright strip around the edge.
    model.UseLamp(kWhite).Box({0.f, 5.7f, 0.f}, {32.2f, 0.25f, 22.2f});
    model.Sign({0.f, 7.f, -11.3f}, 9.f, SignFace::Fuel);
    for (const float side : {-1.f, 1.f})
        model.Sign({side * 16.3f, 7.f, 0.f}, 9.f, SignFace::Fuel, side * kFacingTraffic);
    model.LightPool({}, 22.f, kWhite.WithAlpha(0.35f));
}

void ModelFuelShop(Model& model) {
    model.Storey({}, {24.f, 4.4f, 10.f}, Facade::Shops, kWhite);
    model.Roof({0.f, 4.4f, 0.f}, {24.f, 10.f}, kFuelBrand);
}

void ModelFuelTotem(Model& model) {
    model.Use(Surface::Plain, kWhite);
    model.Block({}, {0.6f, 13.f, 1.6f});
    for (const float side : {-1.f, 1.f}) {
        model.Sign({side * 0.55f, 12.f, 0.f}, 7.f, SignFace::Fuel, side * kFacingTraffic);
        model.Sign({side * 0.55f, 10.f, 0.f}, 7.f, SignFace::Tyres, side * kFacingTraffic);
    }
}

constexpr Vec3 kBayPosts[] = {{-7.5f, 0.f, -6.5f}, {7.5f, 0.f, -6.5f}, {-7.5f, 0.f, 6.5f}, {7.5f, 0.f, 6.5f}};

void ModelTyreBay(Model& model) {
    for (const Vec3& place : kBayPosts) {
        // ModelTyreStack and the post are drawn around the origin, so the origin is moved to each
        // place in turn. Every Push needs its Pop, or the next post and the roof would be shifted.
        model.mesh.Push(place);
        ModelTyreStack(model);
        model.Use(Surface::Plain, kWhite);
        model.Beam({}, {0.f, 4.8f, 0.f}, 0.3f);
        model.mesh.Pop();
    }
    model.Use(Surface::Plain, Color::Hex(0xE8762A)).Box({0.f, 5.1f, 0.f}, {16.f, 0.7f, 14.f});
    model.Sign({0.f, 6.f, -7.2f}, 8.f, SignFace::Tyres);
}

// One solid of the same size at each place, standing on the ground as the places have y = 0.
std::vector<Thing::Solid> SolidsAt(std::span<const Vec3> places, Vec3 size) {
    std::vector<Thing::Solid> solids;
    for (const Vec3& place : places) solids.push_back({place, size});
    return solids;
}

}  // namespace

std::span<const Thing> StreetFurniture() {
    const Thing::Solid post{{}, {0.4f, 8.f, 0.4f}};
    // Built on the first call and kept for the whole run, so the returned span stays valid. An
    // empty list of solids, as for the marker post and the flag, means that nothing can be hit.
    static const Thing things[] = {
        {"lamp", Batch::Furniture, {1.f, 14.f, 1.f}, {post}, ModelLamp},
        {"twin lamp", Batch::Furniture, {1.f, 14.f, 1.f}, {post}, ModelTwinLamp},
        {"floodlight", Batch::Buildings, {1.f, 22.f, 1.f}, {post}, ModelFloodlight},
        {"gantry", Batch::Buildings, {6.f, 10.f, 6.f}, {post}, ModelGantry},
        {"billboard", Batch::Buildings, {3.f, 12.f, 13.f}, {post}, ModelBillboard},
        {"speed camera", Batch::Furniture, {3.f, 7.f, 3.f}, {post}, ModelSpeedCamera},
        {"marker post", Batch::Furniture, {0.5f, 1.5f, 0.5f}, {}, ModelMarkerPost},
        {"flag", Batch::Furniture, {1.f, 7.f, 1.f}, {}, ModelFlag},
        {"barrel", Batch::Furniture, {1.f, 1.5f, 1.f}, {{{}, {0.66f, kDrumHeight, 0.66f}}}, ModelBarrel},
        {"tyre stack", Batch::Furniture, {1.f, 1.5f, 1.f}, {{{}, {0.9f, 1.1f, 0.9f}}}, ModelTyreStack},
        {"pylon", Batch::Buildings, {8.f, 35.f, 8.f}, {{{}, {5.f, 10.f, 5.f}}}, ModelPylon},
        {"fuel canopy", Batch::Buildings, {32.f, 9.f, 22.f}, SolidsAt(kPumps, {4.2f, 5.6f, 0.7f}), ModelFuelCanopy},
        {"fuel shop", Batch::Buildings, {26.f, 10.f, 12.f}, {{{}, {24.f, 5.f, 10.f}}}, ModelFuelShop},
        {"fuel totem", Batch::Buildings, {2.f, 14.f, 2.f}, {{{}, {0.6f, 13.f, 1.6f}}}, ModelFuelTotem},
        {"tyre bay", Batch::Buildings, {16.f, 8.f, 14.f}, SolidsAt(kBayPosts, {0.9f, 4.8f, 0.9f}), ModelTyreBay}};
    return things;
}

}  // namespace maps
