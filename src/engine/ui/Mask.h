#pragma once

#include "engine/ui/UiComponent.h"

/// Hides what lies outside its rectangle, from the eye and from the pointer.
class Mask final : public UiComponent {
public:
    /// Half the side or more makes a circle.
    float cornerRadius = 0.f;

    void BeginSubtree(UiPainter& painter) override;
    bool LetsPointerIn(Vec2 pixel) const override { return GetRect().ContainsScreenPoint(pixel); }
};
