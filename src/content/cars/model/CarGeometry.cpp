/*
 * Produces everything needed to draw and place one car. A design becomes a hull, the hull a body,
 * and the body is sorted by finish into meshes, once in full and once from a coarse hull for
 * `far`. The cabin, plates and exhausts are taken from the full body, so they match the near
 * meshes. Bounds and collision points come straight from the design's numbers.
 */
#include "content/cars/model/CarGeometry.h"

#include "content/cars/model/Bodywork.h"
#include "engine/math/Rotation.h"
#include "engine/render/MeshBuilder.h"

namespace {

// Finishes are added in the order given, so a caller's list also sets the order of the slots.
MeshPtr MeshOf(const Surface& surface, std::initializer_list<Finish> slots) {
    auto mesh = std::make_shared<Mesh>();
    for (Finish finish : slots) surface.AddSlotTo(*mesh, finish);
    return mesh;
}

/// With its texture coordinates moved into `area`, where its painted picture lies.
MeshPtr PanelsOf(const Surface& surface, const Rect& area) {
    MeshPtr mesh = MeshOf(surface, {Finish::Paint, Finish::Trim, Finish::Chrome});
    // Maps the whole 0 to 1 range into `area`, so the shell and the two bumpers can share one
    // picture. The mesh is freshly made here, so the coordinates are moved just once.
    for (Vertex& vertex : mesh->vertices) vertex.uv = area.PointAt(vertex.uv);
    return mesh;
}

CarMeshes MeshesOf(const Hull& hull, const Bodywork& body, const std::array<Vec3, 2>& pivots) {
    const wheels::Size wheel{hull.design.wheelRadius, hull.design.tyreWidth};
    CarMeshes meshes{.shell = PanelsOf(body.shell, CarGeometry::kShellPaint),
                     .bumpers = {PanelsOf(Surface(body.frontBumper).Move(-pivots[0]), CarGeometry::kFrontBumperPaint),
                                 PanelsOf(Surface(body.rearBumper).Move(-pivots[1]), CarGeometry::kRearBumperPaint)},
                     .glass = MeshOf(body.shell, {Finish::Glass}),
                     .lamps = MeshOf(body.shell, {Finish::Brake, Finish::Reverse, Finish::Headlight}),
                     .tyre = wheels::Tyre(wheel, hull.design.rim.size, hull.coarse),
                     .rim = wheels::Rim(wheel, hull.design.rim, hull.coarse)};
    // The blinkers come after the other lamps, left and then right, in separate slots so that one
    // side can flash alone.
    for (Surface::Side side : {Surface::Side::Left, Surface::Side::Right})
        body.shell.AddSlotTo(*meshes.lamps, Finish::Blinker, side);
    return meshes;
}

Pose PlatePose(const Bodywork& body, float y, Vec3 outward) {
    // A narrow slice beside the middle, 0.1 m up and down from `y`, with the bumpers included
    // because a plate may sit on one.
    const Surface end =
        Surface(body.shell).Add(body.frontBumper).Add(body.rearBumper).Copy(Region().X(0, 0.05f).Y(y - 0.1f, y + 0.1f));
    // The plate is flat and the body curved, so the furthest of three probes counts. Hits at 2.26,
    // 2.275 and 2.27 m put the plate at 2.281, 6 mm clear of the foremost.
    float reach = 0;
    for (float offset : {-0.055f, 0.f, 0.055f})
        reach = std::max(reach, glm::dot(outward, end.Probe({0.01f, y + offset, 0}, outward).position));
    return {Vec3(0, y, 0) + outward * (reach + 0.006f), math::LookRotation(-outward)};
}

MeshPtr ShadowQuad(const Bounds& body) {
    // Raised a little, so that the quad doesn't share a plane with level ground.
    constexpr float kHeight = 0.02f;
    const Bounds patch = body.Expanded(0.35f);
    return MeshBuilder()
        .Quad({patch.min.x, kHeight, patch.min.z}, {patch.min.x, kHeight, patch.max.z},
              {patch.max.x, kHeight, patch.max.z}, {patch.max.x, kHeight, patch.min.z})
        .Build();
}

std::vector<Vec3> CollisionPoints(const CarDesign& design) {
    // The ends start higher than the belly: a sill of 0.17 gives 0.27 between the axles and 0.40
    // at nose and tail.
    const float side = design.width / 2, belly = design.sill + 0.1f, chin = belly + 0.13f;
    std::vector<Vec3> points{{side, belly, design.wheelbase / 2},
                             {side, belly, -design.wheelbase / 2},
                             {side - 0.03f, design.cowl - 0.08f, design.wheelbase / 2},
                             {side - 0.03f, design.deck - 0.08f, -design.wheelbase / 2},
                             {side - design.tumble - 0.12f, design.roof - 0.03f, design.RoofFrontZ()},
                             {side - design.tumble - 0.12f, design.roof - 0.03f, design.RoofRearZ()}};
    for (const auto& [z, top] : {std::pair{design.NoseZ(), design.nose}, {design.TailZ(), design.tail}}) {
        for (float y : {chin, top}) {
            points.emplace_back(side * 0.5f, y, z);
            // copysign moves the corner towards the middle at either end. With a roundness of 0.7
            // the step is 0.275, taking a nose at 2.275 to 2.0 and a tail at -2.425 to -2.15.
            points.emplace_back(side - 0.05f, y, z - std::copysign(0.1f + 0.25f * design.roundness, z));
        }
    }
    // Mirrors the right side to the left. The size is read once, before anything is added, and
    // indices stay valid when push_back reallocates.
    for (size_t i = points.size(); i-- > 0;) points.push_back(points[i] * Vec3(-1, 1, 1));
    return points;
}

}  // namespace

CarGeometry::CarGeometry(const CarDesign& design) {
    const float bumperY = std::lerp(design.sill, design.nose, 0.3f);
    // Both levels of detail use these pivots, so a bumper stays in place when the meshes are
    // swapped.
    bumperPivots = {Vec3(0, bumperY, design.NoseZ() - 0.2f), Vec3(0, bumperY + 0.1f, design.TailZ() + 0.2f)};

    // Bodywork keeps references to its hull and design, so the hull must outlive it.
    const Hull hull(design, false);
    const Bodywork body(hull);
    near = MeshesOf(hull, body, bumperPivots);
    const Hull coarseHull(design, true);
    far = MeshesOf(coarseHull, Bodywork(coarseHull), bumperPivots);
    cabin = Cabin(hull, body);

    const wheels::Size wheel{design.wheelRadius, design.tyreWidth};
    disc = wheels::Disc(wheel, design.rim.size);
    caliper = wheels::Caliper(wheel, design.rim.size, Color::Hex(0x6A6D72), 0.8f);
    sportCaliper = wheels::Caliper(wheel, design.rim.size, Color::Hex(0xC8201C), 1.3f);

    frontPlate = PlatePose(body, std::lerp(design.sill, design.nose, 0.35f), math::kForward);
    rearPlate = PlatePose(body, std::lerp(design.sill + 0.08f, design.tail - 0.04f, design.plateHeight), math::kBack);
    exhausts = {body.exhaust};
    if (design.exhausts > 1) exhausts.push_back(body.exhaust * Vec3(-1, 1, 1));
    roofTop = {0, design.roof, (design.RoofFrontZ() + design.RoofRearZ()) / 2};
    // Mirrors, wings or roof fittings beyond the design's width and height aren't counted. The
    // shadow is sized from these bounds, so they have to be set first.
    bounds = {{-design.width / 2, 0, design.TailZ()}, {design.width / 2, design.roof, design.NoseZ()}};
    shadow = ShadowQuad(bounds);
    collisionPoints = CollisionPoints(design);
}
