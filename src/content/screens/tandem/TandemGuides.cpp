/*
 * Makes the two chevrons of a tandem chase as templates, both from the same mesh shape and the
 * same kind of material. The shape is built upright; the arrow uses it as it is, while the
 * waypoint lays it flat.
 */
#include "content/screens/tandem/TandemGuides.h"

#include "engine/math/Rotation.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"

namespace tandem {

namespace {

constexpr float kArmThickness = 0.26f;
constexpr Color kWaypointGlow{0.35f, 1.f, 0.55f, 0.85f};
constexpr float kWaypointLift = 0.06f;  ///< m over the road, clear of its paint

/// A "V" in the plane of x and y, its point at the bottom, 1 wide.
MeshPtr Chevron() {
    MeshBuilder builder;
    for (const float side : {-1.f, 1.f}) {
        // The thickness is measured along y. The outer end runs from 0.45 down to 0.19 and the
        // point from -0.09 down to -0.35, so the shape is 0.8 high.
        const Vec3 top{0.5f * side, 0.45f, 0.f};
        const Vec3 tip{0.f, -0.35f, 0.f};
        builder.Quad(top, top - Vec3(0.f, kArmThickness, 0.f), tip, tip + Vec3(0.f, kArmThickness, 0.f));
    }
    return builder.Build();
}

// Double sided because the two arms are mirrored and wind in opposite directions; with one side
// culled, half of the "V" would vanish.
MaterialPtr GuideMaterial(Color color, Blend blend) {
    return Material::Create({.name = "Tandem Guide",
                             .shading = Shading::Unlit,
                             .blend = blend,
                             .color = color,
                             .doubleSided = true,
                             .receivesShadows = false,
                             .fog = false});
}

}  // namespace

Template ArrowSprite() {
    return {"TandemArrow", [](Object& arrow) {
                static const MeshPtr mesh = Chevron();
                // The mesh is shared by all arrows, but each gets its own material, so tinting one
                // leaves the others alone.
                arrow.Add<MeshRenderer>(mesh, GuideMaterial(Color::White(), Blend::Opaque)).castsShadow = false;
            }};
}

Template WaypointMarker() {
    return {"TandemWaypoint", [](Object& marker) {
                static const MeshPtr mesh = Chevron();
                static const MaterialPtr glow = GuideMaterial(kWaypointGlow, Blend::Additive);
                // Flat on the road, its point ahead.
                Object& flat = marker.AddChild("Chevron", {{0.f, kWaypointLift, 0.f}, math::Euler(-90.f, 0.f, 0.f)});
                // Gives a chevron 1.6 wide and 1.28 long. Lift, tilt and scale stay on the child,
                // which leaves the marker's own transform free for placing it.
                flat.SetLocalScale(Vec3(1.6f));
                flat.Add<MeshRenderer>(mesh, glow).castsShadow = false;
            }};
}

}  // namespace tandem
