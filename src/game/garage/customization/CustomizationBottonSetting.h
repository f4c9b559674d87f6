#pragma once

#include <vector>

#include "engine/scene/Component.h"

class Button;
class CarSelectionManager;
class Label;

/// Locks the customization button while the showroom shows one of the listed cars.
class CustomizationBottonSetting : public Component {
public:
    static constexpr float kLockedLabelAlpha = 0.24f;

    std::vector<int> carsIndexs;
    Ref<Object> lockIcon;
    Ref<CarSelectionManager> carSelectionManager;  ///< found in the scene when not set
    Ref<Button> button;
    Ref<Label> label;  ///< the button's right-to-left label

    bool IsLocked() const { return locked; }

private:
    void OnEnable() override;

    bool locked = false;
};
