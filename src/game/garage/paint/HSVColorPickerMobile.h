#pragma once

#include <functional>
#include <memory>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Pointer.h"

class Picture;
class Slider;
class Texture;

/// The paint panel: a hue and saturation wheel and hue, saturation and value bars, all pictures it paints itself. Every
/// change previews the colour on the car; Apply makes it the car's colour, Reset goes back to the saved one and Factory
/// to the car's own. The record changes in memory and is written by the next save.
class HSVColorPickerMobile : public Component {
public:
    Ref<Picture> wheelImage;
    Ref<Object> wheelDot;
    Ref<Slider> hueSlider;
    Ref<Slider> saturationSlider;
    Ref<Slider> valueSlider;
    Ref<Picture> hueBackground;
    Ref<Picture> saturationBackground;
    Ref<Picture> valueBackground;
    int wheelSize = 128;  ///< px
    int barWidth = 128;   ///< px
    Ref<Object> buyPopup;
    Ref<Object> applyButton;
    Ref<Object> applyedButton;  ///< the applied marker

    float hue = 0.f;
    float saturation = 1.f;
    float value = 1.f;
    std::function<void(const Color&)> onColorChanged;

    Color CurrentColor() const { return Color::FromHsv(hue, saturation, value); }

    /// A finger pressed or dragged on the wheel, at this screen point.
    void OnWheelTouched(Vec2 screenPoint);

    void ApplyColor();
    void ResetColor();
    void ApplyDefaultColor();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void OnHueChanged(float newValue);
    void OnSaturationChanged(float newValue);
    void OnValueChanged(float newValue);

    void DrawWheel();
    void DrawHueBar();
    void DrawValueBar();
    void DrawSaturationBar();
    void PlaceDot();
    void SyncSliders();
    void Preview();
    void ShowApplied(bool applied);
    float WheelRadius() const;

    float placedRadius = 0.f;  ///< the wheel's, when the dot was placed; it has no size before its first layout
    std::shared_ptr<Texture> wheelTexture;
    std::shared_ptr<Texture> hueTexture;
    std::shared_ptr<Texture> saturationTexture;
    std::shared_ptr<Texture> valueTexture;
};

/// Hands the presses and drags on the wheel's picture to the picker.
class ColorWheelTouch : public Component, public PointerHandler, public DragHandler {
public:
    Ref<HSVColorPickerMobile> picker;

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
};
