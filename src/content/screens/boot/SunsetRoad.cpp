/*
 * Paints a 1920 by 1080 sunset picture in code and wraps it in a sprite. Paint works from back to
 * front: sky and sun, three layers of dunes, the road, then the palms, each covering part of what
 * came before. The road and the feet of the palms go through OnGround, which turns a place on the
 * ground into pixels, so they share one perspective. The mirrored variant runs the same steps
 * under a flipped transform.
 */
#include "content/screens/boot/SunsetRoad.h"

#include "engine/render/Painter.h"
#include "engine/render/Texture.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr float kHorizon = 620.f;
constexpr Vec2 kVanishingPoint{1290.f, kHorizon};
constexpr Color kSilhouette = Color::Hex(0x170F1C);

/// A point on the ground: `across` is in half road widths, `nearness` runs from 0 at the horizon to 1 at the bottom.
Vec2 OnGround(float across, float nearness) {
    return kVanishingPoint + Vec2(across * 560.f + 90.f, kHeight - kHorizon) * nearness;
}

void PaintSky(Painter& painter) {
    painter.Box(0, 0, kWidth, kHeight)
        .Fill(Brush::Linear({0, 0}, {0, kHorizon},
                            {{0.f, Color::Hex(0x1B1838)},
                             {0.5f, Color::Hex(0x7A3459)},
                             {0.82f, Color::Hex(0xE8703A)},
                             {1.f, Color::Hex(0xFFC061)}}));
    const Vec2 sun = kVanishingPoint - Vec2(0, 90);
    const Color glow = Color::Hex(0xFFD88A);
    painter.Circle(sun, 620).Fill(Brush::Radial(sun, 620, {{0.f, glow.WithAlpha(0.6f)}, {1.f, glow.WithAlpha(0)}}));
    // The disc ends at y = 530 + 150 = 680, below the horizon at 620. The dunes painted afterwards
    // cover that part, which makes the sun look half sunk.
    painter.Circle(sun, 150).Fill(Color::Hex(0xFFF0C2));
}

/// Dunes that rise from the road's end towards both sides.
void PaintDunes(Painter& painter, float height, float wavelength, float base, Color color) {
    painter.MoveTo({0, kHeight});
    // 1920 is a multiple of 8, so the last point falls exactly on the right edge.
    for (float x = 0; x <= kWidth; x += 8) {
        // Zero at the vanishing point and full from 620 px away, so the dunes leave the end of the
        // road open.
        const float rise = std::min(std::abs(x - kVanishingPoint.x) / 620.f, 1.f);
        // Stays between 0.3 and 1, so a crest never rises more than `height` above `base`.
        // `height` also shifts the phase, which keeps the layers from waving in step.
        const float wave = 0.65f + 0.25f * std::sin(x / wavelength + height) + 0.1f * std::sin(x * 2.3f / wavelength);
        painter.LineTo({x, base - height * rise * wave});
    }
    painter.LineTo({kWidth, kHeight}).Close();
    painter.Fill(Brush::Linear({0, base - height}, {0, kHeight}, {{0.f, color}, {1.f, kSilhouette}}));
}

// `far` and `near` are nearness values. With `far` at 0 both far corners meet in the vanishing
// point and the strip becomes a triangle.
void PaintStrip(Painter& painter, float from, float to, float far, float near, const Brush& brush) {
    painter.Polygon({OnGround(from, far), OnGround(to, far), OnGround(to, near), OnGround(from, near)}).Fill(brush);
}

void PaintRoad(Painter& painter) {
    PaintStrip(
        painter, -1, 1, 0, 1,
        Brush::Linear(kVanishingPoint, {kVanishingPoint.x, kHeight},
                      {{0.f, Color::Hex(0xE8935A)}, {0.25f, Color::Hex(0x4A2C3C)}, {1.f, Color::Hex(0x1C1622)}}));
    const Color paint = Color::Hex(0xFFD9A0).WithAlpha(0.75f);
    for (const float edge : {-0.94f, 0.92f}) PaintStrip(painter, edge, edge + 0.02f, 0, 1, paint);
    for (float distance = 1; distance < 30; ++distance) {
        // Nearness is the inverse of distance, so equal dashes shrink as they recede: the first
        // runs from 0.71 to 1, the second from 0.42 to 0.5.
        PaintStrip(painter, -0.015f, 0.015f, 1 / (distance + 0.4f), 1 / distance, paint);
    }
    for (const float wheel : {-0.2f, 0.2f}) {
        constexpr float kStep = 0.01f;
        const auto track = [wheel](float nearness) {
            // Both wheels swing by the same sine and keep their spacing. The swing reaches at most
            // 0.7 from the middle, which stays inside the edge lines at 0.92.
            return OnGround(wheel + 0.5f * std::sin(nearness * 7), nearness);
        };
        for (float nearness = 0.04f; nearness < 1; nearness += kStep) {
            const Vec2 from = track(nearness);
            const Vec2 to = track(nearness + kStep);
            const Vec2 width(44 * nearness, 0);
            painter.Polygon({from, from + width, to + width, to});
        }
        // One fill for all the pieces of a wheel's track, after the loop has added them.
        painter.Fill(kSilhouette.WithAlpha(0.7f));
    }
}

void PaintPalm(Painter& painter, Vec2 foot, float height) {
    // The palm is drawn 100 units tall with its foot at the origin and scaled to `height`. Push
    // and Pop keep this transform from reaching the next palm.
    painter.Push().Translate(foot).Scale(Vec2(height / 100));
    painter.MoveTo({0, 0}).CurveTo({-1, -40}, {-2, -70}, {-8, -100}).Stroke(kSilhouette, 3.2f);
    painter.Translate({-8, -100});
    for (const float side : {-1.f, 1.f}) {
        for (const Vec2& reach : {Vec2(12, -26), Vec2(28, -16), Vec2(36, 0), Vec2(31, 16), Vec2(18, 26)}) {
            const Vec2 tip(reach.x * side, reach.y);
            // The frond's upper curve runs out to the tip, and the next one returns on a flatter
            // line, which encloses a thin leaf. Five reaches on two sides make ten fronds.
            painter.MoveTo({0, 0}).CurveTo(tip * 0.3f + Vec2(0, -13), tip * 0.8f + Vec2(0, -13), tip);
            painter.CurveTo(tip * 0.7f + Vec2(0, -5), tip * 0.3f + Vec2(0, -4), {0, 2}).Fill(kSilhouette);
        }
    }
    painter.Pop();
}

Image Paint(bool mirrored) {
    Painter painter(kWidth, kHeight);
    // Maps x to 1920 - x, so the sun moves from 1290 to 630. It has to come before any painting.
    if (mirrored) painter.Translate({kWidth, 0}).Scale({-1, 1});
    PaintSky(painter);
    PaintDunes(painter, 170, 150, kHorizon, Color::Hex(0xB8553F));
    PaintDunes(painter, 130, 210, kHorizon + 12, Color::Hex(0x7C3540));
    PaintDunes(painter, 90, 290, kHorizon + 60, Color::Hex(0x452238));
    PaintRoad(painter);
    // Runs from far to near, so that closer palms cover the ones behind them.
    for (const float nearness : {0.07f, 0.12f, 0.21f, 0.4f}) {
        PaintPalm(painter, OnGround(2.1f, nearness), 1150 * nearness);
        PaintPalm(painter, OnGround(-3.2f, nearness * 1.2f), 1250 * nearness);
    }
    return painter.ToImage();
}

}  // namespace

Sprite SunsetRoad(bool mirrored) {
    // `mirrored` is captured by value, since the painting may run after this function has
    // returned.
    return {Texture::Lazy([mirrored] { return Paint(mirrored); }), mirrored ? "Sunset road, mirrored" : "Sunset road"};
}
