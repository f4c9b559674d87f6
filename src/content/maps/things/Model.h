#pragma once

#include "content/maps/looks/Facades.h"
#include "content/maps/looks/Signs.h"
#include "content/maps/looks/Surfaces.h"
#include "engine/math/Random.h"
#include "engine/render/MeshBuilder.h"

namespace maps {

/// What a recipe models scenery with. A recipe runs once for the near look and once for the far, with the same
/// random numbers: draw those that decide the shape before asking which look it is.
class Model {
public:
    MeshBuilder& mesh;
    Random random;
    const bool near;
    const bool lampsOn;
    const Color rock;

    Model(MeshBuilder& mesh, uint64_t seed, bool near, bool lampsOn, const Color& rock)
        : mesh(mesh), random(seed), near(near), lampsOn(lampsOn), rock(rock) {}

    MeshBuilder& Use(Surface surface, const Color& tint = Color::White());
    int Sides(int whenNear) const { return near ? whenNear : std::max(whenNear / 2, 3); }

    /// These use the current surface and colour. A `base` is the middle of the bottom face.
    /// A box with no bottom, darker where it meets the ground.
    void Block(Vec3 base, Vec3 size);
    /// A square bar with open ends.
    void Beam(Vec3 from, Vec3 to, float width);
    /// A level face, seen from above.
    void Slab(Vec3 centre, Vec2 size);
    /// `Lathe` about an upright axis through `base`.
    void Turn(Vec3 base, std::initializer_list<Vec2> profile, int sides);

    /// Marks the box from `base` up as closed in by the walls and roofs modelled around it, so that what it hides from
    /// a view need not be drawn (see `MeshBuilder::Occluder`).
    void Solid(Vec3 base, Vec3 size);

    void Storey(Vec3 base, Vec3 size, Facade facade, const Color& wall);
    void GlassShaft(Vec3 base, Vec3 size, const Color& tint, float taper = 1.f);
    /// A flat roof behind a parapet, with the tanks and coolers that stand on one.
    void Roof(Vec3 base, Vec2 size, const Color& wall);
    /// A board four times as wide as high. It faces -z when `yaw` is 0.
    void Sign(Vec3 centre, float width, SignFace face, float yaw = 0.f);
    SignFace AnyShopSign();

    /// Light that shows only when the lamps are on: a halo in the air and a pool on the ground.
    void Halo(Vec3 centre, float radius, const Color& light);
    void LightPool(Vec2 centre, float radius, const Color& light);
    /// The surface of something that shines at dusk and is plain by day.
    MeshBuilder& UseLamp(const Color& light);

private:
    /// `uvOf` gives the texture coordinates of a side of this width.
    void Walls(Vec3 base, Vec3 size, float taper, const std::function<Rect(float width)>& uvOf);

    Color color;
};

}  // namespace maps
