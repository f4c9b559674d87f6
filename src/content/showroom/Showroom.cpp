/*
 * Builds the garage's scene in code: a round wall, a see-through floor, an empty stand and a
 * camera that looks at it. The shine of the floor is an illusion made of real geometry below it.
 * The wall brings its own upside-down half, while `FloorReflection` mirrors what is put under the
 * stand, and the floor's partly transparent colours let both show through. The wall's texture is
 * painted here too, one bay repeated around the circle.
 */
#include "content/showroom/Showroom.h"

#include "content/showroom/FloorReflection.h"
#include "engine/audio/AudioListener.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Painter.h"
#include "engine/render/Sky.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float kRadius = 14.f;       // m
constexpr float kHeight = 7.f;        // m
constexpr float kStandRadius = 3.5f;  // m
constexpr int kBays = 20;
constexpr Color kDark = Color::Hex(0x0B0D11);
constexpr Color kAmber = Color::Hex(0xFFB020);

/// One bay of the wall: a pointed arch of light around a lattice, washed with amber from the floor.
Image PaintBay() {
    // The image has the shape of a bay: the wall's 88 m round, split by 20, gives 4.4 m by 7 m, a
    // ratio of 1.59, as 816 to 512 does. Change one and the arches stretch.
    constexpr float kWide = 512, kHigh = 816, kMiddle = kWide / 2;
    Painter painter(kWide, kHigh, kDark);
    painter.Box(0, 0, kWide, kHigh).Fill(Brush::Linear({0, 250}, {0, kHigh}, {{0, kDark}, {1, Color::Hex(0x1B1F27)}}));
    // Traces the path anew at each call, as the clip and every stroke need it. Its feet end 20
    // below the image, which hides the ends of the strokes.
    const auto arch = [&]() -> Painter& {
        painter.MoveTo({96, kHigh + 20}).LineTo({96, 600}).CurveTo({96, 500}, {200, 470}, {kMiddle, 420});
        return painter.CurveTo({kWide - 200, 470}, {kWide - 96, 500}, {kWide - 96, 600})
            .LineTo({kWide - 96, kHigh + 20});
    };
    painter.Push();
    arch().Clip();
    painter.Box(0, 0, kWide, kHigh)
        .Fill(Brush::Radial({kMiddle, kHigh + 60}, 420,
                            {{0, Color::Hex(0x8A5A1A)}, {0.45f, Color::Hex(0x33261A)}, {1, Color::Hex(0x111318)}}));
    // The lines lean by 0.6 of the height, about 490, so they start and end well outside the image
    // to leave no bare corner.
    for (float x = -kHigh; x <= kWide + kHigh; x += 48) {
        painter.Line({x, kHigh}, {x + kHigh * 0.6f, 0}).Line({kWide - x, kHigh}, {kWide - x - kHigh * 0.6f, 0});
    }
    // Pop ends the clip before the glow is drawn; otherwise the outer half of each stroke would be
    // cut off.
    painter.Stroke(kDark.WithAlpha(0.85f), 8).Pop();
    // Eleven faint strokes, from 90 wide down to about 10, lie on top of each other, so the light
    // adds up towards the line.
    for (float width = 90; width > 8; width *= 0.8f) arch().Stroke(Color::Hex(0xAEC6F0, 0.022f), width);
    arch().Stroke(Color::Hex(0xDCE6F8), 4.5f);
    return painter.ToImage();
}

/// Rings of colour about the stand. The floor lets through part of the mirrored room below it.
MeshPtr FloorMesh() {
    // Radii must rise from the centre. The amber band is 34 mm wide, and its colour fades out over
    // the 8 mm on either side.
    constexpr std::pair<float, Color> kRings[] = {
        {0.f, Color::Hex(0x565B66, 0.72f)},
        {kStandRadius * 0.6f, Color::Hex(0x484D57, 0.74f)},
        {kStandRadius - 0.2f, Color::Hex(0x30343C, 0.78f)},
        {kStandRadius - 0.02f, Color::Hex(0x4A4030, 0.8f)},
        {kStandRadius - 0.012f, kAmber},
        {kStandRadius + 0.022f, kAmber},
        {kStandRadius + 0.03f, Color::Hex(0x45351C, 0.82f)},
        {kStandRadius + 0.35f, Color::Hex(0x1D2027, 0.8f)},
        {8.f, Color::Hex(0x101217, 0.86f)},
        {kRadius, Color::Hex(0x0B0D11, 0.6f)},
    };
    constexpr int kSides = 96;
    std::vector<Vec2> profile;
    // Inserting at the front turns the order round: the lathe gets the outermost ring first.
    for (const auto& [radius, color] : kRings) profile.emplace(profile.begin(), radius, 0.f);
    MeshPtr mesh = MeshBuilder().Lathe(profile, kSides).Build();
    for (size_t i = 0; i < mesh->vertices.size(); ++i)
        mesh->vertices[i].color = Pixel::From(kRings[std::size(kRings) - 1 - i / (kSides + 1)].second);
    return mesh;
}

void AddRoom(Object& room) {
    MeshBuilder builder;
    // The second pass builds the wall from the floor down to -kHeight, for the floor to show as a
    // reflection.
    for (float mirror : {1.f, -1.f}) {
        builder.Push(Vec3(0), math::kNoRotation, {1, mirror, 1})
            .Lathe({{kRadius, 0}, {kRadius, kHeight}}, kBays * 3)
            .Pop();
    }
    const MaterialPtr wall = Material::Create({.shading = Shading::Unlit,
                                               .texture = Texture::Lazy(PaintBay, {.repeat = true, .mipmaps = true}),
                                               .uvScale = {kBays, 0.998f},
                                               .doubleSided = true,
                                               .fog = false});
    room.AddChild("Wall").Add<MeshRenderer>(builder.Build(), wall).castsShadow = false;
    const MaterialPtr floor =
        Material::Create({.shading = Shading::Unlit, .blend = Blend::Alpha, .fog = false, .order = -2});
    room.AddChild("Floor").Add<MeshRenderer>(FloorMesh(), floor).castsShadow = false;
}

}  // namespace

Showroom Showroom::Build() {
    const Vec3 centre(0, kFloorHeight, 0);
    Object& room = scene::NewObject("Showroom", {centre});
    room.Add<Sky>(Lighting::Studio());
    AddRoom(room);
    Object& stand = room.AddChild("Stand");
    room.Add<FloorReflection>().subject = stand;

    const Quat angle = math::Euler(6, 220, 0);
    // Steps back 7.6 from a point 0.6 above the floor, so that point is in the middle of the
    // picture. This stays inside the wall, whose far side is under 22 away and so well within
    // `farPlane`.
    Object& eye =
        scene::NewObject("Main Camera", {centre + Vec3(0, 0.6f, 0.15f) - angle * math::kForward * 7.6f, angle});
    auto& camera = eye.Add<Camera>();
    camera.fieldOfView = 34.f;
    camera.farPlane = 60.f;
    camera.background = kDark;
    camera.smoothEdges = true;
    camera.keepsStillPicture = true;
    eye.Add<AudioListener>();
    return {stand, camera};
}
