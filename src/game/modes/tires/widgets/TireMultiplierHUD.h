#pragma once

#include "engine/scene/Component.h"

class Label;
class Slider;
class TireExplosionChallenge;

/// The factor that the points are multiplied by here, which grows with the distance from the stations.
class TireMultiplierHUD : public Component {
public:
    Ref<TireExplosionChallenge> challenge;  ///< by default the first in the scene
    Ref<Label> multiplierText;
    Ref<Slider> multiplierSlider;
    float smoothSpeed = 5.f;  ///< share of the gap closed per second

private:
    void OnCreate() override;
    void OnUpdate() override;

    float _shownMult = 0.f;
    std::string _lastText;
    float _lastSliderValue = -1.f;
};
