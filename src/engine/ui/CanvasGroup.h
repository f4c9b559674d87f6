#pragma once

#include "engine/ui/UiComponent.h"

/// Fades and switches off a whole subtree: `panel.Add<CanvasGroup>()`.
class CanvasGroup final : public UiComponent {
public:
    float alpha = 1.f;
    bool interactable = true;

    /// When false, the pointer passes through the subtree.
    bool blocksPointer = true;

    void BeginSubtree(UiPainter& painter) override;
    bool LetsPointerIn(Vec2) const override { return blocksPointer; }
};
