#pragma once

#include "engine/ui/widgets/Button.h"

/// Makes its object's button a switch, half transparent while it is off.
class SimpleToggleButton : public Component {
public:
    void Toggle() {
        isOn = !isOn;
        ApplyOpacity();
    }
    void ApplyOpacity() {
        if (image) image->color = baseColor.WithAlpha(isOn ? 1.f : 0.5f);
    }

private:
    void OnCreate() override {
        image = Get<Picture>();
        if (image) baseColor = image->color;
        ApplyOpacity();
        if (auto* button = Get<Button>()) button->onClick.Add(*this, &SimpleToggleButton::Toggle);
    }

    Ref<Picture> image;
    Color baseColor;
    bool isOn = false;
};
