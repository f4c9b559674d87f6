/*
 * Adds the parts that sit on the outside of a car body, chosen by the design's features. Mirrors,
 * spoilers, rails and the scoop ask the hull for the height of its deck or roof at their own place
 * and sink a little where they touch it, so that no gap shows. Paired parts are given for the side
 * with x >= 0 only, and bars across the car end at x = 0. AddFittings leaves a coarse hull without
 * mirrors, exhausts and sport parts; AddHandle stands apart and is told its place.
 */
#include "content/cars/model/Bodywork.h"
#include "engine/math/Rotation.h"
#include "engine/render/MeshBuilder.h"

namespace {

using Ring = MeshBuilder::Ring;

/// A round bar through the points.
MeshBuilder& AddTube(MeshBuilder& builder, const Ring& path, float radius) {
    // Each stretch is its own six-sided cylinder and runs half a radius past both ends, so that
    // bends close. Neighbouring points must differ, or the direction has no length to normalise.
    for (size_t i = 1; i < path.size(); ++i) {
        const Vec3 overlap = glm::normalize(path[i] - path[i - 1]) * (radius * 0.5f);
        builder.Cylinder(path[i - 1] - overlap, path[i] + overlap, radius, 6, false);
    }
    return builder;
}

}  // namespace

void Bodywork::AddFittings() {
    AddSpoiler();
    AddRoofFittings();
    AddUtilityFittings();
    // AddExhausts is what sets the exhaust position here, so on a coarse hull that keeps its
    // earlier value.
    if (hull.coarse) return;
    AddMirror();
    AddExhausts();
    AddSportFittings();
}

void Bodywork::AddMirror() {
    const float z = design.CowlZ() - std::lerp(0.3f, 0.56f, design.roundness);
    const float side = design.width / 2;
    const Vec3 foot(side - 0.1f, hull.DeckHeight(side - 0.1f, z) - 0.01f, z + 0.03f);
    const Vec2 half = design.roof > 1.6f ? Vec2(0.095f, 0.075f) : Vec2(0.09f, 0.052f);
    const Vec3 centre(side + 0.03f, foot.y + 0.035f + half.y, z);
    std::vector<Ring> rings;
    for (const auto& [scale, forward] : {std::pair{0.f, 0.075f}, {0.62f, 0.06f}, {1.f, 0.01f}, {0.96f, -0.025f}}) {
        Ring& ring = rings.emplace_back();
        for (int i = 0; i < 10; ++i) {
            const Vec2 round = math::Rotate({1, 0}, 36.f * i);
            // A power below 1 pushes the circle towards a rectangle: at 36 degrees (0.81, 0.59)
            // becomes (0.87, 0.71). The scale of 0 closes the front to a point, and the outer side
            // is swept back by 0.22 of its offset.
            const Vec2 point = glm::sign(round) * glm::pow(glm::abs(round), Vec2(0.65f)) * half * scale;
            ring.push_back(centre + Vec3(point, forward - point.x * 0.22f));
        }
    }
    MeshBuilder builder;
    Fit(builder.Loft(rings, true), design.bumpers == Bumpers::Flush ? inks::kPaint : inks::kPlastic);
    // The glass fills the last ring and looks backwards, so its points run the other way round.
    std::ranges::reverse(rings.back());
    Fit(builder.Polygon(rings.back()), {Finish::Chrome, Color::Hex(0x8C98A6)});
    Fit(AddTube(builder, {foot, centre + Vec3(-0.03f, -half.y * 0.6f, 0.02f)}, 0.017f), inks::kBlack);
}

void Bodywork::AddHandle(float z) {
    const float y = std::lerp(design.sill, hull.DeckHeight(design.width / 2, z), 0.81f);
    const Vec3 at = hull.wall.Probe({0, y, z}, math::kRight).position;
    MeshBuilder builder;
    Fit(builder.Sphere(at - Vec3(0, 0.008f, 0), {0.004f, 0.024f, 0.07f}, 6), inks::kPlastic);
    const Ink ink = design.Has("chromeTrim")           ? inks::kChrome
                    : design.bumpers == Bumpers::Flush ? inks::kPaint
                                                       : inks::kBlack;
    Fit(builder.Sphere(at + Vec3(0.008f, 0.004f, 0), {0.016f, 0.015f, 0.095f}, 6), ink);
}

void Bodywork::AddSpoiler() {
    if (design.spoiler == Spoiler::None) return;
    const bool wing = design.spoiler == Spoiler::Wing;
    // The roof counts as reaching the tail when it ends less than 0.6 m before it; the spoiler
    // then follows the roof's edge.
    const bool onRoof = design.RoofRearZ() < design.TailZ() + 0.6f;
    const float reach = design.width / 2 - (onRoof ? design.tumble + 0.17f : wing ? 0.12f : 0.26f);
    const float rearZ = onRoof ? design.RoofRearZ() - 0.1f : design.TailZ() + 0.045f;
    std::vector<Ring> rings;
    for (float share : {0.f, 0.4f, 0.7f, 0.93f, 1.f}) {
        const float x = reach * share;
        // Bends the rear edge forward towards the sides: at full roundness by 54 mm at 0.7 of the
        // reach and by 110 mm at the tip.
        const float z = rearZ + 0.11f * design.roundness * share * share;
        const float y = onRoof ? hull.RoofHeight(x, z + 0.24f) - 0.012f
                        : wing ? design.tail + 0.21f
                               : hull.DeckHeight(x, z + 0.1f) - 0.008f;
        const float rise = wing ? 0.04f : share == 1 || onRoof ? 0.005f : 0.05f;
        const Vec3 edge(x, y + rise, z), nose(x, y, z + (wing || onRoof ? 0.27f : 0.2f));
        rings.push_back({nose,
                         {x, y + rise * 0.35f + 0.008f, z + 0.09f},
                         edge,
                         edge,
                         {x, y - (wing ? 0.018f : 0.035f), z + (onRoof ? 0.14f : 0.045f)},
                         nose});
    }
    MeshBuilder builder;
    Fit(builder.Loft(rings), wing || design.Has("darkRoof") ? inks::kPlastic : inks::kPaint);
    if (!wing) return;
    // Point 1 is the middle of the upper side. The end plate and the post take their height from
    // it, so the order of points in the ring matters.
    const Vec3 tip = rings.back()[1];
    builder.Box(tip + Vec3(0, 0, 0.04f), {0.012f, 0.11f, 0.3f});
    builder.Push({reach * 0.6f, tip.y - 0.13f, rearZ + 0.2f}, math::Euler(-20, 0, 0))
        .Box(Vec3(0), {0.02f, 0.28f, 0.09f})
        .Pop();
    Fit(builder, inks::kBlack);
}

void Bodywork::AddExhausts() {
    const Vec3 behind(design.width * (design.exhausts == 1 ? 0.f : 0.3f), design.sill + 0.135f, 0);
    // Probed backwards from inside the car, so the pipe ends 45 mm behind the wall whatever the
    // shape of the tail. It is set even when there is no pipe.
    exhaust = hull.wall.Probe(behind, math::kBack).position + Vec3(0, 0, -0.045f);
    const float radius = design.bumpers == Bumpers::Flush ? 0.043f : 0.028f;
    if (design.bumpers != Bumpers::Flush) exhaust.y = design.sill + 0.05f;
    MeshBuilder builder;
    // Pipes on this side: one for 1 or 2 exhausts, two for 4. A single exhaust stands in the
    // middle, and a second pipe 0.1 m further in than the first.
    for (int pipe = 0; pipe < (design.exhausts + 1) / 2; ++pipe) {
        const Vec3 mouth = exhaust + Vec3(-0.1f * pipe, 0, -0.012f * pipe);
        Fit(builder.Cylinder(mouth, mouth + Vec3(0, 0.02f, 0.25f), radius, 10), inks::kChrome);
        // A black cone, almost flat, just behind the mouth makes the pipe look hollow; the 1 mm
        // keeps it off the pipe's end face.
        Fit(builder.Cone(mouth - Vec3(0, 0, 0.001f), mouth - Vec3(0, 0, 0.002f), radius * 0.8f, 0, 10, false),
            {Finish::Trim, Color::Black()});
    }
}

void Bodywork::AddRoofFittings() {
    if (!design.Has("roofRails")) return;
    const float x = design.width / 2 - design.tumble - 0.2f;
    Ring rail;
    for (float share : {0.f, 0.06f, 0.35f, 0.65f, 0.94f, 1.f}) {
        const float z = std::lerp(design.RoofFrontZ() - 0.45f, design.RoofRearZ() + 0.22f, share);
        // The ends go 15 mm into the roof, and the rest runs 5 cm above it, following its curve.
        rail.emplace_back(x, hull.RoofHeight(x, z) + (share == 0 || share == 1 ? -0.015f : 0.05f), z);
    }
    MeshBuilder builder;
    Fit(AddTube(builder, rail, 0.018f), design.Has("chromeTrim") ? inks::kChrome : inks::kPlastic);
}

void Bodywork::AddUtilityFittings() {
    MeshBuilder builder;
    const float side = design.width / 2;
    if (design.Has("spareWheel")) {
        const Vec3 hub(0, design.tail - 0.06f, design.TailZ() + 0.06f);
        builder.Push(hub, math::Euler(-90, 0, 0));
        Fit(builder.Lathe({{0.32f, 0}, {0.33f, 0.16f}, {0.3f, 0.22f}, {0.22f, 0.22f}}, 18), inks::kPlastic);
        Fit(builder.Lathe({{0.22f, 0.22f}, {0.19f, 0.24f}, {0, 0.25f}}, 18), inks::kPaint);
        builder.Pop();
    }
    if (design.Has("rollBar")) {
        const float z = design.CabinRearZ() - 0.18f, y = design.roof - 0.04f;
        AddTube(builder,
                {{side - 0.12f, design.deck - 0.05f, z}, {side - 0.24f, y - 0.08f, z}, {side - 0.34f, y, z}, {0, y, z}},
                0.032f);
        // Braces the hoop towards the rear; the hoop is still in the builder, so both get this one
        // ink.
        Fit(AddTube(builder, {{side - 0.24f, y - 0.1f, z}, {side - 0.11f, design.deck - 0.05f, z - 0.75f}}, 0.03f),
            design.Has("chromeTrim") ? inks::kChrome : inks::kPlastic);
    }
    if (design.Has("pushBar")) {
        const float z = design.NoseZ() + 0.12f, low = design.sill + 0.13f, high = design.nose - 0.02f;
        AddTube(builder,
                {{0.3f, low - 0.04f, z - 0.2f},
                 {0.3f, low, z},
                 {0.3f, high - 0.06f, z},
                 {0.24f, high, z - 0.03f},
                 {0, high, z - 0.03f}},
                0.026f);
        Fit(AddTube(builder, {{0.3f, (low + high) / 2 + 0.04f, z}, {0, (low + high) / 2 + 0.04f, z}}, 0.02f),
            inks::kBlack);
    }
    if (design.Has("steps")) {
        // Ends 0.1 m short of both arches: a wheelbase of 2.7 m and arches of 0.38 m leave 1.74 m.
        Fit(builder.Box({side - 0.04f, design.sill - 0.01f, 0},
                        {0.16f, 0.04f, design.wheelbase - 2 * design.ArchRadius() - 0.2f}),
            inks::kPlastic);
    }
}

void Bodywork::AddSportFittings() {
    MeshBuilder builder;
    if (design.Has("scoop")) {
        const float z = std::lerp(design.NoseZ(), design.CowlZ(), 0.45f);
        std::vector<Ring> rings;
        for (const auto& [back, rise] : {std::pair{0.f, 0.055f}, {0.25f, 0.04f}, {0.6f, -0.005f}}) {
            // DeckHeight leaves out the bulge that BuildBody raises along the middle of the
            // bonnet, so it is added here.
            const float y = hull.DeckHeight(0, z - back) + design.bulge;
            rings.push_back({{0.27f, y - 0.03f, z - back},
                             {0.22f, y + rise * 0.9f, z - back},
                             {0.17f, y + rise, z - back},
                             {0, y + rise, z - back},
                             {0, y - 0.03f, z - back}});
        }
        Fit(builder.Polygon(rings[0]), inks::kBlack);
        // The mouth needed the lower point on the centre line; without it the loft has no wall
        // inside the scoop.
        for (Ring& ring : rings) ring.pop_back();
        Fit(builder.Loft(rings), inks::kPaint);
    }
    if (design.Has("sideIntake")) {
        const float z = design.WheelCentre(1).z + design.ArchRadius() + 0.09f;
        const Vec2 outline[] = {{z + 0.08f, design.sill + 0.18f},
                                {z - 0.04f, design.deck - 0.24f},
                                {z + 0.42f, design.deck - 0.28f},
                                {z + 0.22f, design.sill + 0.2f}};
        shell.Add(wall.Copy(Region().FromSide(outline)).Lift(0.003f).Coat(inks::kBlack));
    }
    if (design.Has("splitter")) {
        std::vector<Ring> rings;
        for (const SurfacePoint& point : hull.waist) {
            if (point.position.z < design.wheelbase / 2 + design.ArchRadius()) break;
            const Vec3 out = glm::normalize(math::Flatten(point.normal)),
                       at(point.position.x, design.sill + 0.008f, point.position.z);
            rings.push_back({at - out * 0.1f, at + out * 0.025f, at + out * 0.025f + Vec3(0, 0.016f, 0),
                             at - out * 0.06f + Vec3(0, 0.035f, 0)});
        }
        // Goes with the front bumper, so AddBumper must have run before, as it assigns frontBumper
        // anew.
        frontBumper.Add(Surface(*builder.Loft(rings).Build(), inks::kBlack));
        shell.Add(wall.Copy(Region().Z(-design.wheelbase / 2, design.wheelbase / 2).Up(0, 0.1f))
                      .Lift(0.004f)
                      .Coat(inks::kBlack));
    }
}
