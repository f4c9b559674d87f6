/*
 * Turns pointer events into press, release and click events. The down and up handlers let
 * `Selectable` update the pressed flag and compare it with its earlier value, so that a press that
 * was refused raises nothing. A click from the pointer or from code ends in `Click`, and the same
 * pressed flag makes the painted button shrink.
 */
#include "engine/ui/widgets/Button.h"

#include "engine/core/RunLocal.h"
#include "engine/ui/Ui.h"
#include "engine/ui/draw/UiPainter.h"

namespace {

constexpr float kPressSink = 4.f;  // units that the longer side shrinks by, at each end

RunLocal<Event<>> anyClick;

}  // namespace

Event<>& Button::OnAnyClick() {
    return *anyClick;
}

Button& Button::Shows(Object& target) {
    return OnClick(target, [&target] { target.SetActive(true); });
}

Button& Button::Hides(Object& target) {
    return OnClick(target, [&target] { target.SetActive(false); });
}

Button& Button::WithIcon(std::string name) {
    icon = ui::Icon(*this, std::move(name), theme::kIconSize, label ? label->color : theme::kText);
    icon->GetObject().SetSiblingIndex(0);
    return *this;
}

Button& Button::Colors(Color backgroundColor, Color contentColor) {
    if (background) background->color = backgroundColor;
    if (label) label->color = contentColor;
    if (icon) icon->color = contentColor;
    return *this;
}

Button& Button::Disabled() {
    interactable = false;
    return *this;
}

Button& Button::Cancels(bool last) {
    cancels = true;
    cancelsLast = last;
    return *this;
}

// Does not ask `IsInteractable`; `OnPointerClick` does that first, so a direct call also works on
// a button that is switched off.
void Button::Click() {
    anyClick->Raise();
    wired.Raise();
    onClick.Raise();
}

void Button::OnPointerDown(const PointerEvent& event) {
    const bool wasPressed = IsPressed();
    Selectable::OnPointerDown(event);
    if (IsPressed() && !wasPressed) onPress.Raise();
}

void Button::OnPointerUp(const PointerEvent& event) {
    // Read before the base call, which clears the flag. A button switched off while held still
    // gets its release.
    const bool wasPressed = IsPressed();
    Selectable::OnPointerUp(event);
    if (wasPressed) onRelease.Raise();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) Click();
}

void Button::BeginSubtree(UiPainter& painter) {
    ShowState(painter);
    if (!IsPressed()) return;
    const Rect area = GetRect().LocalRect();
    const float longerSide = std::max({area.Size().x, area.Size().y, theme::kTouchSize});
    // A button of 200 by 80 units gets 1 - 8 / 200 = 0.96, so each end of the longer side moves in
    // by 4. The floor of `kTouchSize` keeps a tiny one from shrinking by a large share.
    painter.ScaleAbout(area.Center(), 1.f - 2.f * kPressSink / longerSide);
}
