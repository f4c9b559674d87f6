/*
 * Declares a two-slider display of rear tire hit points that finds its sliders by name if need be.
 */
#pragma once

#include "engine/scene/Component.h"

class Slider;
class TireService;

/// The hit points of the two rear tires, as two bars.
class TireHUD : public Component {
public:
    // Has to be assigned before enabling; without it OnEnable only logs a warning.
    Ref<TireService> tireService;
    Ref<Slider> rearLeft;
    Ref<Slider> rearRight;
    // Exact object name, used only while rearLeft is unset.
    std::string rearLeftSliderName = "RearLeftSlider";
    std::string rearRightSliderName = "RearRightSlider";

    void OnRearHPChanged(int leftHP, int rightHP);
    void SetupSliders();
    void AutoWireSlidersIfNeeded();
    static Slider* FindSliderByName(const std::vector<Slider*>& sliders, std::string_view targetName);

private:
    void OnCreate() override { AutoWireSlidersIfNeeded(); }
    void OnEnable() override;
    void OnDisable() override;
};
