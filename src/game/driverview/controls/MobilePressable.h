#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Pointer.h"

/// Makes a UI object something to press and hold.
class MobilePressable : public Component, public PointerHandler {
public:
    Event<bool> OnPressedChanged;

    bool IsPressed() const { return _pressed; }

    void SetPressed(bool pressed) {
        if (std::exchange(_pressed, pressed) != pressed) OnPressedChanged.Raise(pressed);
    }

    /// Keeps `flag`, a field of `owner`, in step with `button`, in place of whatever the owner bound to it before.
    static void Bind(const Component* button, const Referable& owner, bool& flag) {
        if (!button) return;
        auto& changed = button->GetObject().GetOrAdd<MobilePressable>().OnPressedChanged;
        changed.Remove(owner);
        changed.Add(owner, [&flag](bool pressed) { flag = pressed; });
    }

    void OnPointerDown(const PointerEvent&) override { SetPressed(true); }
    void OnPointerUp(const PointerEvent&) override { SetPressed(false); }

private:
    bool _pressed = false;
};
