#pragma once

#include "engine/math/Vector.h"

/// What one finger, or the mouse, does. Positions are screen pixels, y up; see `RectTransform::ScreenToLocal`.
struct PointerEvent {
    int finger = 0;
    Vec2 position{0.f};
    Vec2 delta{0.f};  ///< since the last event
    Vec2 pressPosition{0.f};
};

/// For a component on a UI object that wants the pointer: `class Pedal : public Component, public PointerHandler`.
/// A press goes to the nearest object with a handler, from the topmost one under the finger upward, and stays with it.
class PointerHandler {
public:
    virtual void OnPointerDown(const PointerEvent&) {}

    /// Follows every down, even when the object was hidden meanwhile or a list took the finger over.
    virtual void OnPointerUp(const PointerEvent&) {}

    /// After the up, if the finger is still on the object.
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}

protected:
    ~PointerHandler() = default;
};

/// For a component that follows a moving finger. The nearest object that wants the drag gets it.
class DragHandler {
public:
    /// Asked once the finger has moved a little; it is passed upward when no handler of an object wants it.
    virtual bool WantsDrag(const PointerEvent&) const { return true; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}

    /// The mouse wheel, in notches away from the player. Returns whether it was used.
    virtual bool OnWheel(float /*notches*/) { return false; }

protected:
    ~DragHandler() = default;
};
