#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

class Button;
class GarageHub;
class Picture;

/// The garage's customization screens: a home (visual, tuning, upgrade), a visual page (paint, decals, rims, plates)
/// and the editors behind them, one at a time. It reports which editor the player opened and switches the paint
/// editor's tabs. A panel or button that is not set is skipped.
class CustomizationUIController : public Component {
public:
    Ref<Object> customizationPanel;  ///< the home
    Ref<Object> visualCustomizationPanel;
    Ref<Object> tuningCustomizationPanel;
    Ref<Object> upgradeCustomizationPanel;
    Ref<Object> carPaintCustomizePanel;
    Ref<Object> carDecalsCustomizePanel;
    Ref<Object> carRimsCustomizePanel;
    Ref<Object> carPlatesCustomizePanel;
    Ref<Object> decalsCustomizationPanel;  ///< the choice between image decals and the custom text decal
    Ref<Object> carDecalsCustomizationPanel;
    Ref<Object> carRearScreenCustomizationPanel;
    Ref<GarageHub> garageManager;

    Ref<Button> visualBtn;
    Ref<Button> tuningBtn;
    Ref<Button> upgradeBtn;
    Ref<Button> paintBtn;
    Ref<Button> decalBtn;
    Ref<Button> rimsBtn;
    Ref<Button> platesBtn;
    Ref<Button> backFromPaintBtn;
    Ref<Button> backFromDecalBtn;
    Ref<Button> backFromRimsBtn;
    Ref<Button> backFromPlatesBtn;
    Ref<Button> backFromDecalsPanel;
    Ref<Button> backFromVisualBtn;
    Ref<Button> backFromTuningBtn;
    Ref<Button> backFromUpgradeBtn;
    Ref<Button> decalsCustomBtn;
    Ref<Button> carDecalsBtn;
    Ref<Button> customDecalBtn;
    Ref<Button> backFromCustomDecalPanel;

    /// The paint editor's tabs: a button, a panel and an active marker each.
    std::vector<Ref<Button>> tabButtons;
    std::vector<Ref<Object>> tabPanels;
    std::vector<Ref<Picture>> tabActiveGraphics;  ///< where absent, the button's background marks it
    int defaultTab = 0;

    void OpenHome();
    void BackToHome() { OpenHome(); }
    void GoBackToCustomization() { OpenHome(); }
    void OpenVisual();
    void BackToVisual() { OpenVisual(); }
    void GoBackToVisual() { OpenVisual(); }
    void OpenTuning();
    void OpenUpgrade();
    void OpenCarPaint();
    void OpenDecalPanel();
    void OpenRimsPanel();
    void OpenPlatesPanel();
    void OpenDecalsCustomizationPanel();
    void OpenCarDecalsCustomizationPanel();
    void OpenCarRearScreenCustomizationPanel();
    void GoBackToDecalChoice();

    void ShowPaintTab(int index);
    int CurrentTab() const { return currentTab; }

private:
    void OnCreate() override;
    void OnStart() override;

    void ShowOnly(const Object* target);
    void StatsOn();
    void StatsOff();
    void Report(std::string_view panelName) const;
    std::vector<Object*> Panels() const;

    int currentTab = -1;
};
