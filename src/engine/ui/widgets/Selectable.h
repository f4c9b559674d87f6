#pragma once

#include "engine/ui/Pointer.h"

class Object;
class UiPainter;

/// What buttons, toggles, sliders and input fields share: they can be switched off, and answer hover and press.
class Selectable : public PointerHandler {
public:
    bool interactable = true;

    /// Off for a tab, which is not interactable because it is the chosen one.
    bool dimsWhenDisabled = true;

    /// Also false inside a `CanvasGroup` that is not interactable.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }

    void OnPointerDown(const PointerEvent&) override { pressed = IsInteractable(); }
    void OnPointerUp(const PointerEvent&) override { pressed = false; }
    void OnPointerEnter(const PointerEvent&) override { hovered = true; }
    void OnPointerExit(const PointerEvent&) override { hovered = false; }

protected:
    ~Selectable() = default;

    void ShowState(UiPainter& painter) const;

private:
    bool pressed = false;
    bool hovered = false;
};

/// Lets a button, toggle, slider or field be used or not, if it exists.
inline void SetInteractable(Selectable* selectable, bool on) {
    if (selectable) selectable->interactable = on;
}
