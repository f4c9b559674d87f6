/*
 * Paints all sign faces into one texture, two to a row, and tells where each one lies in it. A
 * face's number in `SignFace` fixes its cell for both the painting and the lookup, so `signs` must
 * come in the order of the enum.
 */
#include "content/maps/looks/Signs.h"

#include "engine/render/Painter.h"

namespace maps {
namespace {

constexpr int kColumns = 2;
// `Count` must stay a multiple of `kColumns`, since the division drops the rest: 17 faces would
// still get 8 rows.
constexpr int kRows = static_cast<int>(SignFace::Count) / kColumns;
constexpr int kWidth = 512;
constexpr int kHeight = 128;

void PaintArrow(Painter& painter, float angle, const Color& ink) {
    painter.Push().Translate({64.f, kHeight / 2.f}).Rotate(angle);
    painter.Polygon(
        {{0.f, -42.f}, {30.f, -6.f}, {10.f, -6.f}, {10.f, 40.f}, {-10.f, 40.f}, {-10.f, -6.f}, {-30.f, -6.f}});
    painter.Fill(ink).Pop();
}

void PaintSign(Painter& painter, const MapPlan::Sign& sign, SignFace face) {
    const Color ink = sign.color.Luminance() > 0.6f ? Color::Hex(0x1B1B20) : Color::White();
    const bool pointing = face == SignFace::Ahead || face == SignFace::Exit;
    painter.Box(0.f, 0.f, kWidth, kHeight).Fill(sign.color);
    painter.Box(7.f, 7.f, kWidth - 14.f, kHeight - 14.f, 10.f).Stroke(ink.WithAlpha(0.85f), 3.5f);
    if (pointing) PaintArrow(painter, face == SignFace::Exit ? 45.f : 0.f, ink);
    // The arrow turns about x = 64 and reaches 42 pixels from there, so text from 112 on clears it
    // at any angle.
    const float left = pointing ? 112.f : 24.f;
    const float width = kWidth - left - 24.f;
    painter.Text(sign.arabic, {left, 14.f, width, 56.f}, ink);
    painter.Text(sign.english, {left, 72.f, width, 46.f}, ink);
}

}  // namespace

Image PaintSigns(std::span<const MapPlan::Sign> signs) {
    Painter painter(kColumns * kWidth, kRows * kHeight, Color::Gray());
    for (int index = 0; index < std::ssize(signs); ++index) {
        painter.Push().Translate({index % kColumns * kWidth, index / kColumns * kHeight});
        PaintSign(painter, signs[index], static_cast<SignFace>(index));
        painter.Pop();
    }
    // Painted last, over the corner where the four middle cells meet.
    painter.Box(kColumns * kWidth * kBlankSignUv.x - 1.f, kRows * kHeight * kBlankSignUv.y - 1.f, 2.f, 2.f)
        .Fill(Color::White());
    return painter.ToImage();
}

Rect SignUv(SignFace face) {
    const int index = static_cast<int>(face);
    const Vec2 size(1.f / kColumns, 1.f / kRows);
    // v counts from the bottom, hence the flip: face 5 starts at (0.5, 0.625). Drawing the edges
    // in by about 2 pixels keeps neighbouring faces and the white speck from bleeding in.
    return Rect{index % kColumns * size.x, 1.f - (index / kColumns + 1) * size.y, size.x, size.y}.Expanded(-0.002f);
}

}  // namespace maps
