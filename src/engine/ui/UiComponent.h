#pragma once

#include "engine/ui/RectTransform.h"

class UiPainter;

/// A component that takes part in laying out or painting its object's rectangle.
class UiComponent : public Component {
public:
    RectTransform& GetRect() const;

    virtual float PreferredWidth() { return 0.f; }
    virtual float PreferredHeight(float /*width*/) { return 0.f; }

    /// Gives slots to children, once this element has its own size. Children without a slot follow their anchors.
    virtual void Arrange() {}

    /// Changes how this element and everything below it is painted.
    virtual void BeginSubtree(UiPainter&) {}

    /// Paints beneath the children, and over them.
    virtual void Paint(UiPainter&) {}
    virtual void PaintOver(UiPainter&) {}

    /// Whether this element and those below it can be touched at `pixel`.
    virtual bool LetsPointerIn(Vec2 /*pixel*/) const { return true; }

    /// A root is laid out and painted by itself, not by its parent.
    virtual bool IsRoot() const { return false; }

    int Priority() const override { return kEnginePriority; }

private:
    mutable Ref<RectTransform> rect;
};
