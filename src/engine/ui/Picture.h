#pragma once

#include "engine/ui/Sprite.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Widget.h"

/// Which part of a picture `fillAmount` shows. Horizontal starts on the side that the language is read from.
enum class FillMode : uint8_t { Horizontal, Vertical, Radial };

/// How a texture meets a rectangle of another shape.
enum class Fit : uint8_t { Stretch, Contain, Cover };

/// Paints its rectangle with a sprite or, without one, as a plain or rounded shape. `SetEnabled(false)` hides it alone.
class Picture final : public Widget<Picture> {
public:
    static constexpr float kRound = 1e6f;

    Sprite sprite;
    Color color = theme::kWhite;
    Fit fit = Fit::Stretch;
    float cornerRadius = 0.f;

    /// Blends from `color`, at the top or the reading side, to this.
    std::optional<Color> gradientTo;
    bool gradientAcross = false;

    Color borderColor = theme::kClear;
    float borderWidth = 0.f;
    Color glowColor = theme::kClear;
    float glowSize = 0.f;

    float fillAmount = 1.f;
    FillMode fillMode = FillMode::Horizontal;
    float fillStart = 0.f;    ///< degrees clockwise from the top, for a radial fill
    float fillSweep = 360.f;  ///< degrees at a fill of 1; negative runs anticlockwise

    /// Turns the sprite round in Arabic. Icons of arrows and chevrons that mean back or onward do so by themselves.
    bool flipsWithLanguage = false;

    Picture& Tint(Color newColor);
    Picture& Fitted(Fit newFit);
    Picture& Rounded(float radius = theme::kCorner);
    Picture& Gradient(Color top, Color bottom);
    Picture& GradientAcross(Color start, Color end);
    Picture& Border(Color newColor, float width = 2.f);

    /// A soft halo outside the shape; a dark one is a shadow.
    Picture& Glow(Color newColor, float size);
    Picture& Filled(FillMode mode, float amount = 1.f);
    Picture& Arc(float startDegrees, float sweepDegrees, float amount = 1.f);

    void Paint(UiPainter& painter) override;

private:
    Rect FilledPart(Rect area) const;
    void PaintShape(UiPainter& painter, const Rect& area) const;
    void PaintTexture(UiPainter& painter, Rect area) const;
    void PaintSlices(UiPainter& painter, const Rect& area, Vec2 texels) const;
    bool IsFlipped() const;
};
