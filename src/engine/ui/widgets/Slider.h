/*
 * Holds a bounded value that pointer presses and drags change through `MoveTo`, and that layout
 * shows through the optional fill and handle.
 */
#pragma once

#include "engine/ui/Picture.h"
#include "engine/ui/widgets/Selectable.h"

/// A value chosen along a track.
class Slider final : public Widget<Slider>, public Selectable, public DragHandler {
public:
    float minValue = 0.f;
    float maxValue = 1.f;
    // Rounds values as they are set; turning it on leaves the current one alone until then.
    bool wholeNumbers = false;

    /// Runs from the bottom up.
    bool vertical = false;
    Event<float> onValueChanged;

    /// `fill` and `handle` are children of `track`.
    Ref<Picture> track;
    Ref<Picture> fill;
    Ref<Picture> handle;

    Slider& Range(float min, float max);

    float Value() const { return value; }
    float NormalizedValue() const;
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override { MoveTo(event.position); }
    void Arrange() override;
    void BeginSubtree(UiPainter& painter) override { ShowState(painter); }

private:
    void MoveTo(Vec2 pixel);

    // Kept within the bounds whenever it is set. Writing `minValue` or `maxValue` directly does
    // not adjust it, but `Range` does.
    float value = 0.f;
};
