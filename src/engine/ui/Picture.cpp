#include "engine/ui/Picture.h"

#include "engine/render/Texture.h"
#include "engine/text/Shaper.h"
#include "engine/ui/draw/Painter.h"

namespace {

constexpr float kWidestWedge = 90.f;

constexpr std::string_view kDirectedIcons[] = {
    "arrow_back", "arrow_forward", "arrow_back_ios_new", "arrow_forward_ios", "chevron_left", "chevron_right",
    "send",       "logout",        "login",              "navigate_next",     "navigate_before"};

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

void Picture::Paint(Painter& painter) {
    const Rect area = GetRect().LocalRect();
    if (!(fillAmount > 0.f)) return;
    const float sweep = std::clamp(fillSweep * std::min(fillAmount, 1.f), -360.f, 360.f);
    if (fillMode != FillMode::Radial || std::abs(sweep) == 360.f) {
        const Painter::Scope scope(painter);
        PaintArea(painter, ApplyFill(painter, area));
        return;
    }
    const float first = fillStart + std::min(sweep, 0.f);
    for (float done = 0.f; done < std::abs(sweep); done += kWidestWedge) {
        const Painter::Scope scope(painter);
        painter.ClipToWedge(area.Center(), first + done, first + std::min(done + kWidestWedge, std::abs(sweep)));
        PaintArea(painter, area);
    }
}

Rect Picture::ApplyFill(Painter& painter, Rect area) const {
    if (fillAmount >= 1.f) return area;
    Rect filled = area;
    const Vec2 hidden = area.Size() * (1.f - fillAmount);
    if (fillMode == FillMode::Vertical) {
        filled.max.y -= hidden.y;
    } else if (GetRect().IsMirrored()) {
        filled.min.x += hidden.x;
    } else {
        filled.max.x -= hidden.x;
    }
    // A shape shrinks and keeps its rounded ends; a sprite is cut off.
    if (!sprite) return filled;
    painter.ClipTo(filled);
    return area;
}

void Picture::PaintArea(Painter& painter, const Rect& area) const {
    Brush brush(color * sprite.color);
    if (gradientTo) {
        const float start = GetRect().IsMirrored() ? area.max.x : area.min.x;
        const float end = GetRect().IsMirrored() ? area.min.x : area.max.x;
        brush.Blend(*gradientTo * sprite.color, gradientAcross ? Vec2(start, 0.f) : Vec2(0.f, area.max.y),
                    gradientAcross ? Vec2(end, 0.f) : Vec2(0.f, area.min.y));
    }
    if (glowSize > 0.f) painter.Shape(area, glowColor, {.radius = cornerRadius, .glow = glowSize});
    if (sprite.texture) {
        PaintTexture(painter, area, brush);
    } else if (!sprite.icon.empty()) {
        painter.Icon(area, shaper::IconGlyph(sprite.icon), brush, IsFlipped());
    } else {
        painter.Shape(area, brush, {.radius = cornerRadius});
    }
    if (borderWidth > 0.f) painter.Shape(area, borderColor, {.radius = cornerRadius, .border = borderWidth});
}

void Picture::PaintTexture(Painter& painter, Rect area, const Brush& brush) const {
    Rect uv = sprite.uv;
    const Vec2 texels = Vec2(sprite.texture->Width(), sprite.texture->Height()) * glm::abs(uv.Size());
    const Vec2 scale = area.Size() / texels;
    if (fit == Fit::Contain) {
        const Vec2 reach = texels * std::min(scale.x, scale.y) * 0.5f;
        area = {area.Center() - reach, area.Center() + reach};
    } else if (fit == Fit::Cover && scale.x > 0.f && scale.y > 0.f) {
        const Vec2 reach = uv.Size() * scale / std::max(scale.x, scale.y) * 0.5f;
        uv = {uv.Center() - reach, uv.Center() + reach};
    }
    if (IsFlipped()) std::swap(uv.min.x, uv.max.x);

    const Painter::Scope scope(painter);
    if (cornerRadius > 0.f) painter.ClipTo(area, cornerRadius);
    painter.Textured(area, sprite.texture, uv, brush, sprite.slices);
}

bool Picture::IsFlipped() const {
    return GetRect().IsMirrored() && (flipsWithLanguage || std::ranges::count(kDirectedIcons, sprite.icon) > 0);
}
