/*
 * Converts between a value and a place on the track: `MoveTo` turns a pointer position into a
 * value, and `Arrange` turns the value into the fill and the handle's anchors.
 */
#include "engine/ui/widgets/Slider.h"

Slider& Slider::Range(float min, float max) {
    minValue = min;
    maxValue = max;
    SetValueWithoutNotify(value);
    return *this;
}

float Slider::NormalizedValue() const {
    return maxValue > minValue ? std::clamp((value - minValue) / (maxValue - minValue), 0.f, 1.f) : 0.f;
}

void Slider::SetValue(float newValue) {
    const float before = value;
    SetValueWithoutNotify(newValue);
    if (value != before) onValueChanged.Raise(value);
}

void Slider::SetValueWithoutNotify(float newValue) {
    // Bounds come after rounding, so in a range of 0 to 2.5 a whole-number 2.6 becomes 3, then
    // 2.5. If the bounds are reversed, `minValue` wins.
    value = std::max(minValue, std::min(wholeNumbers ? std::round(newValue) : newValue, maxValue));
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    MoveTo(event.position);
}

void Slider::MoveTo(Vec2 pixel) {
    if (!IsPressed()) return;
    const RectTransform& along = track ? track->GetRect() : GetRect();
    const Vec2 fraction = (along.ScreenToLocal(pixel) - along.LocalRect().Min()) / along.Size();
    const float across = along.IsMirrored() ? 1.f - fraction.x : fraction.x;
    // A quarter along a range of 0 to 10 gives 2.5, or 7.5 when mirrored. Positions beyond the
    // track are bounded in `SetValue`.
    SetValue(std::lerp(minValue, maxValue, vertical ? fraction.y : across));
}

void Slider::Arrange() {
    const float fraction = NormalizedValue();
    if (fill) fill->Filled(vertical ? FillMode::Vertical : FillMode::Horizontal, fraction);
    if (!handle) return;
    RectTransform& knob = handle->GetRect();
    knob.anchorMin = vertical ? Vec2(0.5f, fraction) : Vec2(fraction, 0.5f);
    knob.anchorMax = knob.anchorMin;
}
