/*
 * Builds the furniture of a car inside a finished hull and body. The constructor first settles
 * where the driver's eyes are, places the steering wheel and the dials from there, and then builds
 * the meshes around them. Dashboard reads those positions out of the half-built Cabin, so they
 * must be set before it is called. Forward is +z, and the driver's side is -x.
 */
#include "content/cars/model/Cabin.h"

#include "content/cars/model/Bodywork.h"
#include "engine/math/Rotation.h"
#include "engine/render/MeshBuilder.h"

namespace {

constexpr Color kCharcoal = Color::Hex(0x3C3D42);
constexpr Color kAluminium = Color::Hex(0x9A9EA5);
constexpr float kSteeringRadius = 0.175f;

/// A box with rounded upright edges and a bevelled top.
void AddCushion(MeshBuilder& builder, Vec3 centre, Vec3 size) {
    std::vector<MeshBuilder::Ring> rings;
    // The profile runs from the bottom up in half sizes: straight sides to 0.7, a bevel to 1, then
    // a ring shrunk to a point that closes the top. For a seat back 0.6 m high the bevel starts
    // 0.21 m above the centre.
    for (const auto& [y, scale] : {std::pair{-1.f, 1.f}, {0.7f, 1.f}, {1.f, 0.7f}, {1.f, 0.f}}) {
        MeshBuilder::Ring& ring = rings.emplace_back();
        for (Vec2 corner :
             {Vec2(1, -0.6f), {1, 0.6f}, {0.75f, 1}, {-0.75f, 1}, {-1, 0.6f}, {-1, -0.6f}, {-0.75f, -1}, {0.75f, -1}}) {
            ring.push_back(centre + Vec3(corner.x * scale, y, corner.y * scale) * size / 2.f);
        }
    }
    builder.Loft(rings, true);
}

/// A seat for someone whose eyes are at `eyes`.
void AddSeat(MeshBuilder& builder, Vec3 eyes, float width) {
    // Back and headrest share a frame that starts 0.72 m below the eyes and is tilted by 13
    // degrees. Pop comes before the base, which is placed in car space and so stays level.
    builder.Push(eyes + Vec3(0, -0.72f, -0.1f), math::Euler(-13, 0, 0));
    AddCushion(builder, {0, 0.26f, 0}, {width, 0.6f, 0.13f});
    AddCushion(builder, {0, 0.66f, 0.01f}, {0.22f, 0.17f, 0.09f});
    builder.Pop().Box(eyes + Vec3(0, -0.7f, 0.15f), {width, 0.12f, 0.5f});
}

MeshPtr SteeringWheel() {
    MeshBuilder builder;
    std::vector<Vec2> tube;
    // Six points at steps of 72 degrees make a pentagon, the last repeating the first to close the
    // tube.
    for (int i = 0; i <= 5; ++i) tube.push_back(Vec2(kSteeringRadius, 0) + math::Rotate({0.016f, 0}, 72.f * i));
    builder.SetColor(Color::Hex(0x2C2C30)).Push(Vec3(0), math::Euler(90, 0, 0)).Lathe(tube, 20).Pop();
    builder.SetColor(kCharcoal)
        .Sphere({0, -0.005f, 0.01f}, {0.065f, 0.055f, 0.035f}, 10)
        .Box({0, -0.005f, 0.012f}, {kSteeringRadius * 2, 0.042f, 0.016f});
    builder.SetColor(kAluminium)
        .Box({0, -kSteeringRadius / 2, 0.012f}, {0.035f, kSteeringRadius, 0.012f})
        .Sphere({0, -0.003f, -0.024f}, {0.017f, 0.017f, 0.004f}, 8);
    // A mark at the top of the rim shows how far the wheel is turned. At 33 mm it is just thicker
    // than the 32 mm tube, so it isn't buried in it.
    return builder.SetColor(Color::Hex(0xFFB020)).Box({0, kSteeringRadius, 0}, {0.016f, 0.033f, 0.033f}).Build();
}

/// A man in a white robe and a red headcloth, with his hands at `wheel`.
MeshPtr Driver(Vec3 wheel) {
    // All positions here are relative to the eyes, and `wheel` has to be as well.
    constexpr Color kSkin = Color::Hex(0xB98460), kRobe = Color::Hex(0xEDEBE4);
    MeshBuilder builder;
    builder.SetColor(kSkin).Sphere({0, -0.04f, -0.05f}, {0.075f, 0.1f, 0.09f}, 8);
    builder.SetColor(Color::Hex(0xC8504C))
        .Push({0, -0.02f, -0.095f})
        .Lathe({{0.15f, -0.2f}, {0.1f, -0.02f}, {0.09f, 0.07f}, {0, 0.105f}}, 8);
    builder.SetColor(Color::Black()).Cylinder({0, 0.06f, 0}, {0, 0.085f, 0}, 0.095f, 8, false).Pop();
    builder.SetColor(kRobe).Sphere({0, -0.4f, -0.05f}, {0.22f, 0.3f, 0.12f}, 8);
    for (float side : {-1.f, 1.f})
        builder.Cone({side * 0.18f, -0.24f, -0.05f}, wheel + Vec3(side * kSteeringRadius, 0, 0), 0.055f, 0.035f, 5,
                     false);
    return builder.Build();
}

MeshPtr Dashboard(const Hull& hull, const Bodywork& body, const Cabin& cabin, float top) {
    const float z = body.cockpitFront, half = body.cockpitHalfWidth;
    MeshBuilder builder;
    std::vector<MeshBuilder::Ring> rings;
    const auto addRing = [&](float atZ, const std::function<float(float)>& height) {
        MeshBuilder::Ring& ring = rings.emplace_back();
        for (float share : {-1.f, -0.6f, 0.f, 0.6f, 1.f}) ring.emplace_back(half * share, height(half * share), atZ);
    };
    // The face of the dashboard, from its lower edge up to the top, level across the whole width.
    for (const Vec2& point : {Vec2(0, -0.4f), {-0.09f, -0.24f}, {-0.1f, -0.06f}, {-0.07f, -0.025f}}) {
        addRing(z + point.x, [&](float) { return top + point.y; });
    }
    // The last two rings follow the curve of the deck instead. The panel passes 6 mm above the
    // deck at the edge of the opening and dips 4 mm below it 80 mm further on, which hides the
    // seam.
    addRing(z - 0.002f, [&](float x) { return hull.DeckHeight(x, z) + 0.006f; });
    addRing(z + 0.08f, [&](float x) { return hull.DeckHeight(x, z + 0.08f) - 0.004f; });
    builder.SetColor(kCharcoal).Loft(rings).Box({0, top - 0.45f, z - 0.4f}, {0.22f, 0.2f, 0.8f});
    // The strip reaches from x = -0.15 to 1 cm short of the right-hand end, whatever `half` is.
    builder.SetColor(kAluminium).Box({half / 2 - 0.08f, top - 0.125f, z - 0.1f}, {half + 0.14f, 0.012f, 0.01f});
    builder.SetColor(Color::Hex(0x0A0A0B));
    for (float x : {-half + 0.1f, -0.07f, 0.07f, half - 0.1f})
        builder.Box({x, top - 0.082f, z - 0.098f}, {0.11f, 0.045f, 0.02f});
    builder.SetColor(Color::Hex(0x2A6A8C)).Box({0, top - 0.185f, z - 0.095f}, {0.22f, 0.085f, 0.02f});

    const Vec3 cluster = (cabin.speedDial + cabin.rpmDial) / 2.f;
    MeshBuilder::Ring mouth, throat, root;
    for (int step = 0; step <= 8; ++step) {
        const Vec2 round = math::Rotate({1, 0}, 22.5f * step);
        // The roots make the arch squarer than an ellipse, which leaves room for two round dials:
        // at 45 degrees x is 0.139 rather than 0.117. abs keeps the root valid for the left half
        // and for rounding errors at 180 degrees; copysign restores the side.
        const Vec3 out(std::copysign(std::sqrt(std::abs(round.x)), round.x) * 0.165f,
                       std::sqrt(std::abs(round.y)) * 0.15f - 0.07f, 0);
        mouth.push_back(cluster + out + Vec3(0, 0, -0.045f));
        throat.push_back(cluster + out * 0.93f + Vec3(0, 0, 0.004f));
        root.push_back(cluster + out * 0.8f + Vec3(0, -0.05f, 0.3f));
    }
    // The hood runs from deep in the dashboard out to the mouth, then turns back inwards to the
    // throat.
    builder.SetColor(kCharcoal).Loft(std::array{root, mouth, mouth, throat});
    // Reversing the corners turns the black plate round. It lies 4 mm behind the dials, so the two
    // don't share a plane.
    std::ranges::reverse(throat);
    builder.SetColor(Color::Hex(0x0A0A0B)).Polygon(throat);
    builder.Cylinder(cabin.steeringPose.position, cabin.steeringPose.TransformPoint({0, 0, 0.3f}), 0.035f, 6, false);

    const float mirrorZ = hull.design.RoofFrontZ() - 0.06f;
    const Vec3 mirror(0, hull.RoofHeight(0, mirrorZ) - 0.055f, mirrorZ);
    builder.Box(mirror, {0.18f, 0.052f, 0.02f}).Cylinder(mirror, mirror + Vec3(0, 0.04f, 0), 0.008f, 4, false);
    // The glass stands 1 mm out of the housing's rear face.
    builder.SetColor(Color::Hex(0x7C8B9A)).Box(mirror - Vec3(0, 0, 0.006f), {0.168f, 0.04f, 0.01f});
    return builder.Build();
}

}  // namespace

Cabin::Cabin(const Hull& hull, const Bodywork& body) {
    const CarDesign& design = hull.design;
    const float deck = hull.DeckHeight(0.3f, body.cockpitFront);
    // The roof limits the eye height. With the deck at 0.96 m, a 1.4 m roof leaves the eyes at
    // 1.22 and `top` at 0.96; a 1.3 m roof lowers them to 1.15 and 0.91.
    eyes = {-body.cockpitHalfWidth * 0.48f, std::min(deck + 0.26f, design.roof - 0.15f), body.cockpitFront - 0.72f};
    // In a low car the instruments sink below the scuttle, so that the road shows above them.
    const float top = std::min(deck, eyes.y - 0.24f);
    steeringPose = {{eyes.x, top - 0.085f, body.cockpitFront - 0.27f}, math::Euler(17, 0, 0)};
    speedDial = {eyes.x + 0.07f, top - 0.03f, body.cockpitFront - 0.112f};
    rpmDial = speedDial - Vec3(0.14f, 0, 0);

    MeshBuilder builder;
    builder.SetColor(design.upholstery);
    for (float side : {-1.f, 1.f}) {
        AddSeat(builder, eyes * Vec3(side, 1, 1), 0.46f);
        // Rear seats are wide enough to form a bench: at a cockpit half width of 0.64 m their
        // centres are 0.614 m apart.
        if (design.doors == 4) AddSeat(builder, {eyes.x * side, eyes.y - 0.06f, body.cockpitRear + 0.12f}, 0.62f);
    }
    // The same builder goes on to make the dials and the needle, which relies on Build leaving it
    // empty.
    seats = builder.Build();
    body.lining.AddSlotTo(*(lining = std::make_shared<Mesh>()), Finish::Trim);
    dashboard = Dashboard(hull, body, *this, top);

    const Vec3 right(kDialRadius, 0, 0), up(0, kDialRadius, 0);
    // Both dials share one picture: the rev counter takes its left half, the speedometer the right
    // half from u = 0.5.
    for (const auto& [centre, u] : {std::pair{rpmDial, 0.f}, {speedDial, 0.5f}}) {
        builder.SetColor(Color::White())
            .Quad(centre - right - up, centre - right + up, centre + right + up, centre + right - up, {u, 0, 0.5f, 1});
    }
    dials = builder.Build();
    // Points straight up from a pivot at the origin, so one mesh serves both dials. The tip
    // reaches 0.0527 m, inside the dial's edge.
    needle = builder.SetColor(Color::Hex(0xFF5430))
                 .Quad({-0.0025f, -0.01f, 0}, {-0.001f, kDialRadius * 0.85f, 0}, {0.001f, kDialRadius * 0.85f, 0},
                       {0.0025f, -0.01f, 0})
                 .Build();
    steeringWheel = SteeringWheel();
    driver = Driver(steeringPose.position - eyes);
}
