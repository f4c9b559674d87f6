#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Pointer.h"

class RectTransform;

/// A touch stick, whose centre is wherever the finger comes down.
class VirtualJoystick : public Component, public PointerHandler, public DragHandler {
public:
    Ref<RectTransform> background;
    Ref<RectTransform> handle;
    float radius = 60.f;

    /// At most 1 long.
    Vec2 Output() const { return output; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

private:
    void Deflect(Vec2 offset);

    Vec2 output{0.f};
    Vec2 startTouchPos{0.f};
    bool isDragging = false;
};
