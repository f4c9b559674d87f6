#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Pointer.h"

class Picture;
class RectTransform;
class Texture;

/// A square colour field: hue grows to the right and saturation upwards, at the brightness it was drawn with. A press
/// or a drag picks the colour under the finger.
class SimpleHSVWheelPicker : public Component, public PointerHandler, public DragHandler {
public:
    Ref<Picture> wheelImage;
    Ref<Object> wheelDot;
    int wheelSize = 128;  ///< px, the edge of the field's picture
    float hue = 0.f;
    float saturation = 0.f;
    float value = 1.f;

    Event<const Color&> onColorChanged;

    Color CurrentColor() const { return Color::FromHsv(hue, saturation, value); }
    void SetColor(const Color& color);

    void OnPointerDown(const PointerEvent& event) override { PickAt(event.position); }
    void OnDrag(const PointerEvent& event) override { PickAt(event.position); }

private:
    void OnCreate() override;
    void OnLateUpdate() override;

    void PickAt(Vec2 screenPoint);
    void PlaceMarker();
    void Report() { onColorChanged.Raise(CurrentColor()); }
    const RectTransform* Area() const;

    std::shared_ptr<Texture> field;
    Vec2 placedFor{-1.f};  ///< the field's size when the marker was placed; it has none before its first layout
};
