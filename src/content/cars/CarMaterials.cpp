/*
 * Makes the materials that the cars share and paints their pictures in code. The constructor fills
 * the set that Get returns, handing the painting functions to lazy textures instead of calling
 * them. Paint is the exception: it makes a new material on each call, so that cars can differ in
 * colour.
 */
#include "content/cars/CarMaterials.h"

#include "engine/core/RunLocal.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture.h"

namespace {

RunLocal<CarMaterials> shared;

// The light comes from the emission, and idle is its strength until something drives the lamp; 0
// leaves it dark.
MaterialPtr Lamp(std::string name, const Color& glow, float idle) {
    return Material::Create({.name = std::move(name),
                             .shading = Shading::Glossy,
                             .gloss = 0.9f,
                             .emission = glow,
                             .emissiveStrength = idle});
}

/// The rev counter and the speedometer, side by side. Both sweep 260 degrees.
Image PaintDials() {
    constexpr float kRadius = 128;
    Painter painter(4 * kRadius, 2 * kRadius, Color::Hex(0x0A0A0B));
    // Each dial fills a square of 256 pixels, with centres at x = 128 and x = 384. The second
    // number counts the gaps between marks, not the marks.
    for (const auto& [x, marks] : {std::pair{kRadius, 16}, {3 * kRadius, 26}}) {
        painter.Push().Translate({x, kRadius});
        painter.Circle({0, 0}, 122)
            .Fill(Brush::Radial({0, 0}, 122, {{0.5f, Color::Hex(0x0C0E12)}, {1, Color::Hex(0x1C2836)}}));
        painter.Circle({0, 0}, 122).Stroke(Color::Hex(0x9AA3AF), 6).Circle({0, 0}, 16).Fill(Color::Hex(0x3A3E46));
        // Runs up to and including the last mark, so 16 gaps take 17 marks and both ends of the
        // sweep get one.
        for (int mark = 0; mark <= marks; ++mark) {
            // Only the rev counter, the left dial, has a red line. Its full sweep stands for 8000
            // rpm in AddCabin, so a gap is 500 rpm, and marks 13 to 16 are red, from 6500 rpm up.
            const bool redLine = x == kRadius && mark > marks - 4;
            // The first mark lies at -130 degrees and the last at 130. On the speedometer a gap is
            // 260 / 26 = 10 degrees. Even marks are longer and thicker than odd ones.
            painter.Push().Rotate(-130 + 260.f * mark / marks).Line({0, -110}, {0, mark % 2 ? -98 : -84});
            painter.Stroke(Color::Hex(redLine ? 0xFF5449 : 0xF4F1EA), mark % 2 ? 4 : 7).Pop();
        }
        painter.Pop();
    }
    return painter.ToImage();
}

Image PaintBlankPlate() {
    Painter painter(256, 64, Color::Hex(0x16171A));
    painter.Box(4, 4, 248, 56, 6).Fill(Color::Hex(0xEDEDE8)).Box(222, 8, 26, 48, 4).Fill(Color::Hex(0x1F7A4A));
    // Seven empty outlines stand in for characters. The first four start at 18, 44, 70 and 96; the
    // extra 16 pixels then move the fifth to 138, and the last ends at 205, short of the green
    // band at 222.
    for (int mark = 0; mark < 7; ++mark)
        painter.Box(18 + 26 * mark + (mark > 3 ? 16 : 0), 18, 15, 28, 5).Stroke(Color::Hex(0x2A2C30), 4);
    return painter.ToImage();
}

Image PaintRedPlate() {
    Painter painter(128, 48, Color::Hex(0xF4F1EA));
    painter.Box(4, 4, 120, 40, 6).Fill(Color::Hex(0xC8201C));
    for (int dot = 0; dot < 3; ++dot) painter.Circle({44.f + 20 * dot, 24}, 5).Fill(Color::Hex(0xF4F1EA));
    return painter.ToImage();
}

Image PaintShadow() {
    constexpr int kSize = 64;
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Measured from the pixel's centre, the offset is 0 in the middle of the picture and
            // nearly 1 at its edges.
            const Vec2 offset = glm::abs(Vec2(x + 0.5f, y + 0.5f) / (kSize / 2.f) - 1.f);
            // The shadow is full up to 0.5 across and 0.72 along, then fades out by 0.98. The
            // outermost pixels lie at 0.984, just past that, so the picture ends fully transparent
            // and shows no hard border.
            const Vec2 past = glm::max((offset - Vec2(0.5f, 0.72f)) / Vec2(0.48f, 0.26f), Vec2(0));
            image.At(x, y) = Pixel::From(Color::Black().WithAlpha(math::SmoothStep(1, 0, glm::length(past))));
        }
    }
    return image;
}

/// Around the disc from left to right, and from its rim inwards from top to bottom.
Image PaintDisc(bool drilled) {
    constexpr int kAround = 256;
    constexpr int kAcross = 32;
    Image image(kAround, kAcross);
    for (int y = 0; y < kAcross; ++y) {
        for (int x = 0; x < kAround; ++x) {
            // Fine rings where the pads have worn it.
            const float grain = 0.9f + 0.1f * std::sin(static_cast<float>(y) * 2.3f);
            Color color = Color::Gray(0.62f * grain);
            if (drilled) {
                // A hole in each 16-pixel column, centred at row 20 in even columns and row 11 in
                // odd ones. The picture has 16 columns, an even number, so the pattern also
                // alternates where its ends meet. At x = 24, y = 11 the distance is 0.5, inside
                // the hole; at x = 20 it is 3.5, outside.
                const Vec2 hole(static_cast<float>(x % 16) - 7.5f, static_cast<float>(y) - (x / 16 % 2 ? 11.f : 20.f));
                if (glm::length(hole) < 3.2f) color = Color::Gray(0.08f);
            }
            image.At(x, y) = Pixel::From(color);
        }
    }
    return image;
}

}  // namespace

const CarMaterials& CarMaterials::Get() {
    return *shared;
}

MaterialPtr CarMaterials::Paint(const Color& color) {
    return Material::Create(
        {.name = "paint", .shading = Shading::Paint, .color = color, .gloss = 0.95f, .metallic = 0.35f});
}

CarMaterials::CarMaterials() {
    trim = Material::Create({.name = "trim", .shading = Shading::Glossy, .gloss = 0.42f});
    chrome = Material::Create({.name = "chrome", .shading = Shading::Glossy, .gloss = 0.85f, .metallic = 0.7f});
    glass = Material::Create(
        {.name = "glass", .shading = Shading::Glass, .color = Color::Hex(0x0A1016, 0.78f), .gloss = 0.88f});
    darkGlass = Material::Create(
        {.name = "dark glass", .shading = Shading::Glass, .color = Color::Hex(0x121A21), .gloss = 1.f});
    // Both blinkers use this one material but keep separate slots, so left and right can still be
    // lit apart.
    const MaterialPtr blinker = Lamp("blinker", Color::Hex(0xFF8A10), 0.f);
    // The order must follow CarLamp, whose values serve as slot numbers on the lamps' renderer.
    lamps = {Lamp("brake lamp", Color::Hex(0xFF0A0A), 0.22f), Lamp("reverse lamp", Color::White(), 0.f),
             Lamp("headlamp", Color::Hex(0xF0F4FF), 0.5f), blinker, blinker};
    rubber = Material::Create({.name = "rubber", .shading = Shading::Glossy, .gloss = 0.3f});
    alloy = Material::Create({.name = "alloy", .shading = Shading::Glossy, .gloss = 0.7f, .metallic = 0.3f});
    cloth = Material::Create({.name = "cloth"});
    dials = Material::Create(
        {.name = "dials", .shading = Shading::Unlit, .texture = Texture::Lazy(PaintDials, {.mipmaps = true})});
    needle = Material::Create({.name = "needle", .shading = Shading::Unlit});
    oldDisc = Material::Create({.name = "old disc",
                                .shading = Shading::Glossy,
                                .texture = Texture::Lazy([] { return PaintDisc(false); }, {.mipmaps = true}),
                                .metallic = 0.6f});
    sportDisc = Material::Create({.name = "sport disc",
                                  .shading = Shading::Glossy,
                                  .texture = Texture::Lazy([] { return PaintDisc(true); }, {.mipmaps = true}),
                                  .metallic = 0.6f});
    plate = Material::Create({.name = "plate", .texture = Texture::Lazy(PaintBlankPlate, {.mipmaps = true})});
    redPlate = Material::Create({.name = "red plate", .texture = Texture::Lazy(PaintRedPlate, {.mipmaps = true})});
    shadow = Material::Create({.name = "car shadow",
                               .shading = Shading::Unlit,
                               .blend = Blend::Alpha,
                               .color = Color::Black().WithAlpha(0.8f),
                               .texture = Texture::Lazy(PaintShadow),
                               .depthOffset = 4,
                               .order = -1});
}
