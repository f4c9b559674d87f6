/*
 * Paints one rectangle: the glow first, the sprite or plain shape over it, the border on top.
 * Paint works out which part is filled and passes that area to PaintTexture or PaintShape, or
 * draws an icon itself; PaintTexture hands sliced sprites on to PaintSlices. The chained setters
 * just store fields for the next Paint. Mirroring comes from the RectTransform, so it is as fresh
 * as the last layout.
 */
#include "engine/ui/Picture.h"

#include "engine/render/Texture.h"
#include "engine/text/Shaper.h"
#include "engine/ui/draw/UiPainter.h"

namespace {

constexpr std::string_view kDirectedIcons[] = {
    "arrow_back", "arrow_forward", "arrow_back_ios_new", "arrow_forward_ios", "chevron_left", "chevron_right", "send",
    "logout",     "login",         "navigate_next",      "navigate_before"};

}  // namespace

Picture& Picture::Tint(Color newColor) {
    color = newColor;
    return *this;
}

Picture& Picture::Fitted(Fit newFit) {
    fit = newFit;
    return *this;
}

Picture& Picture::Rounded(float radius) {
    cornerRadius = radius;
    return *this;
}

// The start colour goes into `color`, so a later Tint changes that end of the gradient and keeps
// the other.
Picture& Picture::Gradient(Color top, Color bottom) {
    gradientTo = bottom;
    gradientAcross = false;
    return Tint(top);
}

Picture& Picture::GradientAcross(Color start, Color end) {
    gradientTo = end;
    gradientAcross = true;
    return Tint(start);
}

Picture& Picture::Border(Color newColor, float width) {
    borderColor = newColor;
    borderWidth = width;
    return *this;
}

Picture& Picture::Glow(Color newColor, float size) {
    glowColor = newColor;
    glowSize = size;
    return *this;
}

Picture& Picture::Filled(FillMode mode, float amount) {
    fillMode = mode;
    fillAmount = amount;
    return *this;
}

Picture& Picture::Arc(float startDegrees, float sweepDegrees, float amount) {
    fillStart = startDegrees;
    fillSweep = sweepDegrees;
    return Filled(FillMode::Radial, amount);
}

void Picture::Paint(UiPainter& painter) {
    // Put this way round so that NaN, like zero or less, paints nothing.
    if (!(fillAmount > 0.f)) return;
    const UiPainter::Scope scope(painter);
    Rect area = GetRect().LocalRect();
    if (fillMode == FillMode::Radial) {
        // A sweep of 240 from -120 at an amount of 0.5 keeps 120 degrees, ending at the top.
        // Amounts over 1 stop at the full sweep.
        painter.KeepToArc(area, fillStart, fillSweep * std::min(fillAmount, 1.f));
    } else if (fillAmount < 1.f) {
        // A sprite is cut off; a shape shrinks and keeps its rounded ends.
        if (sprite) painter.ClipTo(FilledPart(area));
        // Glow and border use this area too: they follow a shape's filled part, but run round a
        // whole sprite and are cut by the clip.
        if (!sprite) area = FilledPart(area);
    }

    if (glowSize > 0.f) {
        painter.Shape({.rect = area, .color = glowColor, .cornerRadius = cornerRadius, .softness = glowSize * 2.f});
    }
    if (sprite.texture) {
        PaintTexture(painter, area);
    } else if (!sprite.icon.empty()) {
        painter.Icon(area, shaper::IconGlyph(sprite.icon), color * sprite.color, IsFlipped());
    } else {
        PaintShape(painter, area);
    }
    if (borderWidth > 0.f) {
        painter.Shape({.rect = area, .color = borderColor, .cornerRadius = cornerRadius, .outline = borderWidth});
    }
}

// Vertical fills rise from the bottom. A quarter of an area from -100 to 100 covers -100 to -50,
// or 50 to 100 when mirrored.
Rect Picture::FilledPart(Rect area) const {
    if (fillMode == FillMode::Vertical) return {area.x, area.y, area.width, area.height * fillAmount};
    const float width = area.width * fillAmount;
    return {GetRect().IsMirrored() ? area.Right() - width : area.x, area.y, width, area.height};
}

void Picture::PaintShape(UiPainter& painter, const Rect& area) const {
    DrawList::Box box{.rect = area, .color = color, .cornerRadius = cornerRadius, .bottomColor = gradientTo};

    // Keeps the turn below from reaching the border, which is painted afterwards.
    const UiPainter::Scope scope(painter);
    if (gradientTo && gradientAcross) {
        // Boxes blend from top to bottom, so this one is laid on its side.
        const float toStart = GetRect().IsMirrored() ? 1.f : -1.f;
        // The box's up axis now points to the reading side, so its top, where `color` starts,
        // lands on the left, or on the right when mirrored. Width and height swap to match: a 200
        // x 50 area is drawn as 50 x 200.
        painter.Transform({{0.f, -toStart}, {toStart, 0.f}, area.Center()});
        box.rect = Rect::FromCenter({}, {area.height, area.width});
    }
    painter.Shape(box);
}

void Picture::PaintTexture(UiPainter& painter, Rect area) const {
    Rect uv = sprite.uv;
    const Vec2 texels = Vec2(sprite.texture->Width(), sprite.texture->Height()) * glm::abs(uv.Size());
    if (sprite.slices.Total() != Vec2(0.f)) return PaintSlices(painter, area, texels);

    const Vec2 scale = area.Size() / texels;
    if (fit == Fit::Contain) {
        // 100 x 50 texels in a 200 x 200 area scale by 2 and 4; the smaller gives 200 x 100,
        // centred.
        area = Rect::FromCenter(area.Center(), texels * std::min(scale.x, scale.y));
    } else if (fit == Fit::Cover && !area.IsEmpty()) {
        // With the same numbers uv shrinks to 2/4 across and stays whole upward, which shows the
        // middle half. An empty area would divide zero by zero.
        uv = Rect::FromCenter(uv.Center(), uv.Size() * scale / std::max(scale.x, scale.y));
    }
    if (IsFlipped()) uv = {uv.Right(), uv.y, -uv.width, uv.height};
    painter.Shape({.rect = area,
                   .color = color * sprite.color,
                   .cornerRadius = cornerRadius,
                   .texture = sprite.texture.get(),
                   .uv = uv,
                   .bottomColor = gradientTo});
}

void Picture::PaintSlices(UiPainter& painter, const Rect& area, Vec2 texels) const {
    const Vec2 low(sprite.slices.left, sprite.slices.bottom);
    const Vec2 high(sprite.slices.right, sprite.slices.top);
    const Rect& uv = sprite.uv;
    const Vec2 stops[] = {area.Min(), area.Min() + low, area.Max() - high, area.Max()};
    // A slice keeps one unit per texel. Slices of 16 on 64 texels put the inner stops at 0.25 and
    // 0.75.
    const Vec2 uvStops[] = {uv.Min(), uv.PointAt(low / texels), uv.PointAt(1.f - high / texels), uv.Max()};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            painter.Shape({.rect = Rect::FromMinMax({stops[x].x, stops[y].y}, {stops[x + 1].x, stops[y + 1].y}),
                           .color = color * sprite.color,
                           .texture = sprite.texture.get(),
                           .uv = Rect::FromMinMax({uvStops[x].x, uvStops[y].y}, {uvStops[x + 1].x, uvStops[y + 1].y})});
        }
    }
}

bool Picture::IsFlipped() const {
    return GetRect().IsMirrored() && (flipsWithLanguage || std::ranges::count(kDirectedIcons, sprite.icon) > 0);
}
