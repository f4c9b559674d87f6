#pragma once

#include <string>

#include "engine/scene/Component.h"

class CarSelectionManager;
class CarStatsBarView;
class Label;

/// The name and five figures of the car on the stand, with their bars.
class CarStatsPanelBinder : public Component {
public:
    Ref<CarSelectionManager> manager;  ///< found in the scene when not set
    Ref<Label> carNameRTL;
    Ref<Label> topSpeedLabel;
    Ref<Label> accelLabel;
    Ref<Label> handlingLabel;
    Ref<Label> launchLabel;
    Ref<Label> nitroLabel;
    Ref<CarStatsBarView> statsBar;

    void Refresh();
    void Clear();
    static void SetArabicOrFallback(Label* rtl, Label* tmp, const std::string& value);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void FindManager();
};
