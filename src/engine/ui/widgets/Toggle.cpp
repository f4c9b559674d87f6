/*
 * Flips the state on a usable click, and raises `onValueChanged` only for a real change, after the
 * checkmark is updated.
 */
#include "engine/ui/widgets/Toggle.h"

#include "engine/ui/widgets/Button.h"

void Toggle::SetOn(bool value) {
    if (value == on) return;
    SetOnWithoutNotify(value);
    onValueChanged.Raise(value);
}

void Toggle::SetOnWithoutNotify(bool value) {
    on = value;
    if (checkmark) checkmark->SetActive(on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    Button::OnAnyClick().Raise();
    SetOn(!on);
}
