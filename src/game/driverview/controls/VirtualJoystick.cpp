/*
 * Measures how far the finger has moved from where it came down, limits that to the radius, and
 * moves the handle by it.
 */
#include "game/driverview/controls/VirtualJoystick.h"

#include "engine/ui/RectTransform.h"

void VirtualJoystick::OnPointerDown(const PointerEvent& event) {
    isDragging = true;
    startTouchPos = background->ScreenToLocal(event.position);
    Deflect(Vec2(0.f));
}

void VirtualJoystick::OnDrag(const PointerEvent& event) {
    if (isDragging) Deflect(math::ClampLength(background->ScreenToLocal(event.position) - startTouchPos, radius));
}

void VirtualJoystick::OnPointerUp(const PointerEvent&) {
    isDragging = false;
    Deflect(Vec2(0.f));
}

void VirtualJoystick::Deflect(Vec2 offset) {
    handle->anchoredPosition = offset;
    // With a radius of 60, an offset of 30 gives 0.5; the radius must not be zero.
    output = offset / radius;
}
