#pragma once

#include "engine/scene/Component.h"

class Label;
class RectTransform;
class SafeArea;
class TireService;

/// Once the rear tires are worn, an arrow to the nearest station and how far it is.
class SafeAreaGuideHUD : public Component {
public:
    Ref<Object> carRoot;  ///< by default the tire service's object
    Ref<TireService> tireService;
    Ref<RectTransform> arrow;  ///< points up when the station is straight ahead
    Ref<Label> distanceText;
    float showArrowBelowPercent = 0.9f;  ///< of the tires' health
    float minDistanceToShow = 5.f;       ///< m

    void SetUIActive(bool active);
    void SetDistanceText(const std::string& value);

private:
    void OnStart() override;
    void OnUpdate() override;
    /// The nearest station and its distance, or null.
    std::pair<const SafeArea*, float> Nearest(Vec3 from) const;

    std::vector<Ref<SafeArea>> _safeAreas;
    bool _uiVisible = true;
    std::string _lastDistanceText;
    float _lastArrowAngle = std::numeric_limits<float>::quiet_NaN();
};
