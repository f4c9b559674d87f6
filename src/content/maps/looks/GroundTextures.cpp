/*
 * Paints the textures of roads, pavement, grass, sand, painted lines and leaves, from tiling noise
 * or from drawn shapes. Each function that needs chance starts its own `Random` with a fixed seed,
 * so changing one texture leaves the others as they were. Within a function the stream runs on,
 * from the pixels to the cracks or from the frond to the clump, so an extra draw early on also
 * changes what is painted later.
 */
#include "content/maps/looks/GroundTextures.h"

#include "content/maps/looks/Surfaces.h"
#include "engine/math/Random.h"
#include "engine/render/Painter.h"
#include "engine/render/TilingNoise.h"

namespace maps {
namespace {

constexpr int kSize = 256;
constexpr Color kAsphalt = Color::Hex(0x59585B);

// A bell curve: 1 at the centre, about 0.37 one `width` away and 0.02 at two.
float Bump(float value, float centre, float width) {
    return std::exp(-math::Square((value - centre) / width));
}

/// Stone chips in tar, as a factor on the colour.
float Grain(Random& random) {
    return random.Range(0.91f, 1.09f) + (random.Chance(0.02f) ? 0.2f : 0.f);
}

void PaintCracks(Painter& painter, float size, int count, Random& random) {
    for (int crack = 0; crack < count; ++crack) {
        // Cracks start in the middle half of the image. Their 14 steps drift by 14 * 0.6 / 50,
        // about 0.17 of the size on average, so they tend to end before the edge, where the repeat
        // would cut them off.
        Vec2 point(random.Range(0.25f, 0.75f) * size, random.Range(0.25f, 0.75f) * size);
        const Vec2 heading = random.OnUnitCircle();
        painter.MoveTo(point);
        for (int step = 0; step < 14; ++step)
            painter.LineTo(point += (heading * 0.6f + random.InsideUnitCircle()) * (size / 50.f));
        painter.Stroke(Color::Black().WithAlpha(0.2f), 1.3f);
    }
}

Image WithCracks(const Image& image, int count, Random& random) {
    // The width serves for both directions, so the image has to be square.
    const auto size = static_cast<float>(image.Width());
    Painter painter(image.Width(), image.Height());
    PaintCracks(painter.Draw(image, 0.f, 0.f, size, size), size, count, random);
    return painter.ToImage();
}

void PaintFrond(Painter& painter, Random& random) {
    constexpr int kLeaflets = 19;
    constexpr float kMiddle = kSize / 4.f;
    for (int i = 0; i < kLeaflets; ++i) {
        const float share = static_cast<float>(i) / kLeaflets;
        const float y = kSize * (0.9f - 0.78f * share);
        // The sine peaks at 1, so leaflets reach from 4 to 124 at most and stay within the left
        // 128 pixels that `kFrondUv` covers.
        const float reach = 60.f * std::sin(math::kPi * (0.2f + 0.7f * share));
        for (const float side : {-1.f, 1.f}) {
            painter.Polygon({{kMiddle, y + 5.f},
                             {kMiddle + side * reach * 0.5f, y - 12.5f},
                             {kMiddle + side * reach, y - 36.f},
                             {kMiddle, y - 5.f}});
            painter.Fill(Color::Gray(random.Range(0.72f, 1.f)));
        }
    }
    painter.Line({kMiddle, kSize}, {kMiddle, 8.f}).Stroke(Color::Hex(0xFFFFD0), 6.f);
}

void PaintClump(Painter& painter, Random& random) {
    constexpr int kLeaves = 520;
    for (int i = 0; i < kLeaves; ++i) {
        const Vec2 place = random.InsideUnitCircle();
        // The unit disc is stretched to 56 by 112 pixels around (192, 128), which keeps even the
        // largest leaves right of 128, inside `kClumpUv`.
        painter.Ellipse(Vec2(0.75f, 0.5f) * static_cast<float>(kSize) + place * Vec2(56.f, 112.f),
                        Vec2(1.f, 2.f) * random.Range(2.f, 4.5f));
        // y grows downwards, so leaves get up to 0.18 lighter towards the top of the clump and as
        // much darker towards the bottom.
        painter.Fill(Color::Gray(random.Range(0.6f, 0.85f) - 0.18f * place.y));
    }
}

}  // namespace

Image PaintLane() {
    Random random(1);
    const TilingNoise streaks(kSize, 12, 4, 0.7f, 2);
    const Image lane = TilingNoise(kSize, 3, 5, 0.65f).Paint([&](float blotch, int x, int) {
        const float across = static_cast<float>(x) / kSize;
        const float tracks = Bump(across, 0.3f, 0.1f) + Bump(across, 0.7f, 0.1f);
        // With both noises at 0, the middle of a wheel track gets 0.91 and the lane's edges about
        // 1.04. The streaks are read from row 0 alone, so each runs the full length of the lane.
        const float wear = 1.04f - (0.13f + 0.3f * blotch) * tracks + 0.16f * streaks.At(x, 0) + 0.2f * blotch;
        return kAsphalt.Shaded(wear * math::Lerp(1.f, Grain(random), 0.8f));
    });
    return WithCracks(lane, 1, random);
}

Image PaintAsphalt() {
    Random random(2);
    const Image asphalt = TilingNoise(2 * kSize, 4, 6, 0.7f).Paint([&](float blotch, int, int) {
        return kAsphalt.Shaded((0.98f + 0.22f * blotch) * Grain(random));
    });
    return WithCracks(asphalt, 2, random);
}

Image PaintSidewalk() {
    constexpr float kKerb = 26.f;
    constexpr int kRows = 8;
    constexpr int kColumns = 7;
    constexpr float kLength = kSize / 4.f;
    // Eight rows of 8 pixels fill the 64 exactly, so no stone is cut where the texture repeats.
    constexpr Vec2 kStone{(kSize - kKerb) / kColumns, kLength / kRows};
    Random random(3);
    Painter painter(kSize, kSize / 4, Color::Hex(0x8F8270));
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const Color stone = Color::Hex(column == 1 || column == kColumns - 2 ? 0xB07C62 : 0xC9BBA3);
            painter.Box(kKerb + column * kStone.x + 1.5f, row * kStone.y + 0.4f, kStone.x - 1.5f, kStone.y - 0.4f);
            painter.Fill(stone.Shaded(random.Range(0.93f, 1.05f)));
        }
    }
    // One half of the kerb is yellow and the other black, so repeating the image gives even
    // stripes.
    painter.Box(0.f, 0.f, kKerb, kLength / 2.f).Fill(Color::Hex(0xF2C23A));
    painter.Box(0.f, kLength / 2.f, kKerb, kLength / 2.f).Fill(Color::Hex(0x2B2B2E));
    return painter.ToImage();
}

Image PaintGrass() {
    Random random(4);
    return TilingNoise(kSize, 4, 5, 0.7f, 4).Paint([&](float patch, int, int) {
        return math::Lerp(Color::Hex(0x4F7A2E), Color::Hex(0x93A247), 0.4f + 2.f * patch)
            .Shaded(random.Range(0.86f, 1.12f));
    });
}

Image PaintSand() {
    constexpr int kSandSize = 2 * kSize;
    constexpr Vec2 kRipples{14.f, 10.f};
    Random random(5);
    const TilingNoise patches(kSandSize, 3, 5, 0.65f, 6);
    return TilingNoise(kSandSize, 5, 3, 0.45f, 5).Paint([&](float wander, int x, int y) {
        const float patch = patches.At(x, y);
        // The wave makes 14 whole cycles across and 10 down. Whole numbers let it meet itself at
        // the edges; a fraction would show as a seam.
        const float ripple = std::sin(math::kTwoPi * math::Dot(kRipples, Vec2(x, y)) / kSandSize + 34.f * wander);
        const float pebble = random.Chance(0.004f) ? 0.2f : 0.f;
        // Ripples are at full strength where `patch` is 0.075 or more, and vanish at -0.175 and
        // below.
        return Color::Gray(0.92f + 0.04f * ripple * math::Clamp01(0.7f + 4.f * patch) + 0.13f * patch +
                           random.Range(-0.025f, 0.025f) - pebble);
    });
}

Image PaintDriftedSand() {
    Random random(6);
    return TilingNoise(kSize, 4, 5, 0.62f, 7).Paint([&](float tongue, int x, int) {
        const float across = static_cast<float>(x) / kSize;
        const float onRoad = math::InverseLerp(0.3f, 0.56f, across + 1.5f * tongue + random.Range(-0.05f, 0.05f));
        // The first term is the ragged tongue, held back over the first eighth so that it starts
        // from nothing at the road's edge. The second covers the ground fully by 0.56, whatever
        // the noise says.
        const float cover = std::max(onRoad * std::min(across * 8.f, 1.f), math::InverseLerp(0.45f, 0.56f, across));
        // The cover then fades from full at 0.7 to none at the right edge, where it blends into
        // the desert.
        return Color::Gray(0.92f + random.Range(-0.03f, 0.03f)).WithAlpha(cover * math::InverseLerp(1.f, 0.7f, across));
    });
}

Image PaintLineProfile() {
    constexpr int kWidth = 64;
    // With `kPaintQuadWidths` at 4 the line takes 16 of the 64 pixels, with 24 clear ones on
    // either side.
    constexpr int kLine = static_cast<int>(kWidth / kPaintQuadWidths);
    Image image(kWidth, 1);
    image.Paste(Image(kLine, 1, Color::White()), (kWidth - kLine) / 2, 0);
    return image;
}

Image PaintLeaves() {
    Random random(7);
    Painter painter(kSize, kSize);
    PaintFrond(painter, random);
    PaintClump(painter, random);
    return painter.ToImage();
}

}  // namespace maps
