/*
 * Builds what the test scenes are driven on: a checkered pad with a slope and kerbs, and a circuit
 * painted over it. Solid pieces go through AddBlock, which gives them a box collider and a mesh of
 * the same size. The circuit is a mesh without a collider, so its cars need BuildPad to have put
 * solid ground beneath them.
 */
#include "app/provingground/Grounds.h"

#include "engine/math/Rotation.h"
#include "engine/physics/Colliders.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "game/vehicle/track/SplineTool.h"

namespace grounds {
namespace {

constexpr float kPadSize = 4000.f;  ///< m
constexpr float kCheckSize = 10.f;  ///< m, of two squares
constexpr float kSlope = 0.1f;
constexpr float kSlopeLength = 60.f;  ///< m
constexpr float kRoadWidth = 14.f;    ///< m
constexpr float kRoadStep = 1.f / 16.f;

// The pose gives the middle of the top face, because the box hangs below it by half its height.
Object& AddBlock(const char* name, const Pose& pose, Vec3 size, const MaterialPtr& material) {
    Object& block = scene::NewObject(name, pose);
    block.layer = Layer::Road;
    const Vec3 center(0.f, -size.y / 2.f, 0.f);
    block.Add<BoxCollider>(size, center);
    block.Add<MeshRenderer>(MeshBuilder().Box(center, size).Build(), material);
    return block;
}

void PaintRoad(const Durvane::BezierPath& path) {
    MeshBuilder::Ring left;
    MeshBuilder::Ring right;
    // The step of 1/16 is exact in binary, so the sum gathers no rounding error and the last
    // sample falls on MaxParam() whenever that is a multiple of the step.
    for (float param = 0.f; param <= path.MaxParam(); param += kRoadStep) {
        const Vec3 across = math::Normalize(math::Cross(math::kUp, path.Tangent(param))) * (kRoadWidth / 2.f);
        left.push_back(path.Point(param) - across);
        right.push_back(path.Point(param) + across);
    }
    const MaterialPtr asphalt = Material::Create({.color = Color::Hex(0x3A3D44), .depthOffset = 1});
    // Lifted by 1 cm, since at the pad's own height the two surfaces would compete for the same
    // depth.
    Object& road = scene::NewObject("Road", {math::kUp * 0.01f});
    road.Add<MeshRenderer>(MeshBuilder().Strip(left, right).Build(), asphalt).castsShadow = false;
}

}  // namespace

MaterialPtr Grey() {
    return Material::Create({.name = "Materials/grey", .color = Color::Gray(0.6f)});
}

MaterialPtr Checker() {
    Painter painter(64, 64, Color::Hex(0x9A9486));
    painter.Box(0, 0, 32, 32).Box(32, 32, 32, 32).Fill(Color::Hex(0x827D71));
    return Material::Create(
        {.name = "Materials/checker1", .texture = Texture::Create(painter.ToImage(), Texture::kSurface)});
}

void BuildPad() {
    const MaterialPtr checks = Checker();
    // One repeat of the texture is two squares wide, so 4000 / 10 = 400 repeats give squares of 5
    // m.
    checks->uvScale = Vec2(kPadSize / kCheckSize);
    AddBlock("Pad", {}, {kPadSize, 2.f, kPadSize}, checks).Get<MeshRenderer>()->castsShadow = false;

    const Quat uphill = math::Euler(-std::atan(kSlope) * math::kRadToDeg, 0.f, 0.f);
    const Pose foot{{-30.f, 0.f, 30.f}, uphill};
    // Moving the block half its length along the tilted axis puts its near upper edge at the foot,
    // level with the pad.
    AddBlock("Slope", foot * Pose{math::kForward * (kSlopeLength / 2.f)}, {12.f, 8.f, kSlopeLength}, Grey());

    const MaterialPtr kerb = Material::Create({.color = Color::Hex(0xD8452F)});
    float z = 30.f;
    for (const float height : {0.04f, 0.08f, 0.12f, 0.16f}) {
        // The tops stand 4 to 16 cm above the pad. z grows before it is used, so the kerbs lie at
        // 45, 60, 75 and 90 m.
        AddBlock("Kerb", {{25.f, height, z += 15.f}}, {12.f, 1.f, 0.6f}, kerb);
    }
}

Durvane::SplineTool& BuildCircuit() {
    const std::vector<Vec3> knots{{0, 0, 0},    {0, 0, 110},   {30, 0, 200},   {120, 0, 220},  {170, 0, 150},
                                  {130, 0, 70}, {190, 0, -10}, {190, 0, -120}, {100, 0, -180}, {10, 0, -120}};
    Object& spline = scene::NewObject("Spline");
    for (const Vec3& knot : knots) spline.AddChild("Knot", {knot});
    PaintRoad({knots, /*closed=*/true});

    auto& tool = spline.Add<Durvane::SplineTool>();
    tool.Type = Durvane::SplineTool::PathType::Closed;
    return tool;
}

}  // namespace grounds
