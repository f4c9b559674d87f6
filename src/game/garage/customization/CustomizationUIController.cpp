/*
 * Wires each button to a handler that shows one panel and hides the others through ShowOnly.
 * Around that switch, handlers add or remove the car stats, send a telemetry report for the paint,
 * rims, plates and decal panels, and raise a pair of events for the custom decal panel. The paint
 * editor keeps its own tab state in currentTab, which outlives a visit to another panel. Wiring is
 * done in OnCreate, before OnStart opens the home.
 */
#include "game/garage/customization/CustomizationUIController.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Picture.h"
#include "engine/ui/widgets/Button.h"
#include "game/common/EventHandler.h"
#include "game/common/GarageHub.h"
#include "game/playerdata/SavedData.h"
#include "game/services/analytics/GameTelemetryTracker.h"

void CustomizationUIController::OnCreate() {
    using Action = void (CustomizationUIController::*)();
    const std::pair<Ref<Button>*, Action> wiring[] = {
        {&visualBtn, &CustomizationUIController::OpenVisual},
        {&tuningBtn, &CustomizationUIController::OpenTuning},
        {&upgradeBtn, &CustomizationUIController::OpenUpgrade},
        {&paintBtn, &CustomizationUIController::OpenCarPaint},
        {&decalBtn, &CustomizationUIController::OpenDecalPanel},
        {&rimsBtn, &CustomizationUIController::OpenRimsPanel},
        {&platesBtn, &CustomizationUIController::OpenPlatesPanel},
        {&backFromPaintBtn, &CustomizationUIController::GoBackToVisual},
        {&backFromDecalBtn, &CustomizationUIController::GoBackToVisual},
        {&backFromRimsBtn, &CustomizationUIController::GoBackToVisual},
        {&backFromPlatesBtn, &CustomizationUIController::GoBackToVisual},
        {&backFromDecalsPanel, &CustomizationUIController::GoBackToVisual},
        {&backFromVisualBtn, &CustomizationUIController::GoBackToCustomization},
        {&backFromTuningBtn, &CustomizationUIController::GoBackToCustomization},
        {&backFromUpgradeBtn, &CustomizationUIController::GoBackToCustomization},
        {&decalsCustomBtn, &CustomizationUIController::OpenDecalsCustomizationPanel},
        {&carDecalsBtn, &CustomizationUIController::OpenCarDecalsCustomizationPanel},
        {&customDecalBtn, &CustomizationUIController::OpenCarRearScreenCustomizationPanel},
        {&backFromCustomDecalPanel, &CustomizationUIController::GoBackToDecalChoice}};
    for (const auto& [button, action] : wiring) {
        // button points at the Ref field itself, so the first * reaches the Ref, whose test skips
        // an unset one.
        if (*button) (*button)->onClick.Add(*this, action);
    }
    for (int i = 0; i < std::ssize(tabButtons); ++i) {
        // i is captured by value, so each handler keeps its own index after the loop ends.
        if (tabButtons[i]) tabButtons[i]->onClick.Add(*this, [this, i] { ShowPaintTab(i); });
    }
}

void CustomizationUIController::OnStart() {
    OpenHome();
}

void CustomizationUIController::OpenHome() {
    ShowOnly(customizationPanel);
    StatsOn();
}

void CustomizationUIController::OpenVisual() {
    ShowOnly(visualCustomizationPanel);
    StatsOff();
}

void CustomizationUIController::OpenTuning() {
    ShowOnly(tuningCustomizationPanel);
    StatsOff();
}

void CustomizationUIController::OpenUpgrade() {
    ShowOnly(upgradeCustomizationPanel);
    StatsOff();
}

void CustomizationUIController::OpenCarPaint() {
    ShowOnly(carPaintCustomizePanel);
    Report("paint");
    StatsOff();
    // Goes back to the default tab on each opening; when that tab is still the current one, the
    // call returns without touching anything.
    ShowPaintTab(defaultTab);
}

void CustomizationUIController::OpenDecalPanel() {
    // Leaves the car stats alone, as the rims and plates handlers do: OpenVisual, the page before
    // them, has already removed them.
    ShowOnly(carDecalsCustomizePanel);
    Report("decals");
}

void CustomizationUIController::OpenRimsPanel() {
    ShowOnly(carRimsCustomizePanel);
    Report("rims");
}

void CustomizationUIController::OpenPlatesPanel() {
    ShowOnly(carPlatesCustomizePanel);
    Report("plates");
}

void CustomizationUIController::OpenDecalsCustomizationPanel() {
    ShowOnly(decalsCustomizationPanel);
    Report("visual_decals");
}

void CustomizationUIController::OpenCarDecalsCustomizationPanel() {
    ShowOnly(carDecalsCustomizationPanel);
    Report("car_decals");
}

void CustomizationUIController::OpenCarRearScreenCustomizationPanel() {
    ShowOnly(carRearScreenCustomizationPanel);
    Report("custom_decal");
    // Raised after the switch, so listeners find the panels already changed; GoBackToDecalChoice
    // raises the matching OFF.
    EventHandler::CustomizationPanelON.Raise();
}

void CustomizationUIController::GoBackToDecalChoice() {
    ShowOnly(decalsCustomizationPanel);
    StatsOff();
    EventHandler::CustomizationPanelOFF.Raise();
}

void CustomizationUIController::ShowPaintTab(int index) {
    if (tabPanels.empty()) return;
    // With 3 panels an index of 7 becomes 2 and -1 becomes 0.
    index = std::clamp(index, 0, static_cast<int>(tabPanels.size()) - 1);
    // currentTab starts at -1, which no clamped index equals, so the first call goes through.
    if (index == currentTab) return;
    currentTab = index;
    for (int i = 0; i < std::ssize(tabPanels); ++i) SetActive(tabPanels[i], i == index);
    for (int i = 0; i < std::ssize(tabButtons); ++i) {
        Button* tab = tabButtons[i];
        if (!tab) continue;
        tab->interactable = i != index;
        // The marker list may be shorter than the button list or have gaps; either way the
        // button's own background is switched instead.
        Picture* marker = i < std::ssize(tabActiveGraphics) && tabActiveGraphics[i] ? tabActiveGraphics[i].Get()
                                                                                    : tab->background.Get();
        if (marker) marker->SetEnabled(i == index);
    }
}

// A null target hides every panel that is set, since none of them equals it.
void CustomizationUIController::ShowOnly(const Object* target) {
    for (Object* panel : Panels()) {
        // Compares first, so a panel already in the right state gets no SetActive call.
        if (panel && panel->IsActiveSelf() != (panel == target)) panel->SetActive(panel == target);
    }
}

void CustomizationUIController::StatsOn() {
    if (garageManager) garageManager->SpawnCarStatsPanel();
}

void CustomizationUIController::StatsOff() {
    if (garageManager) garageManager->DespawnCarStatsPanel();
}

void CustomizationUIController::Report(std::string_view panelName) const {
    // Without player data the report still goes out, with -1 in place of the car index.
    const PlayerData* player = SavedData::TryGetPlayerData();
    GameTelemetryTracker::Instance()->TrackCustomizationPanelOpened(panelName,
                                                                    player ? SavedData::Record().CurrentCar : -1);
}

// ShowOnly acts on this list alone, so a new panel has to be added here or ShowOnly would neither
// show nor hide it.
std::vector<Object*> CustomizationUIController::Panels() const {
    return {customizationPanel,          visualCustomizationPanel,       tuningCustomizationPanel,
            upgradeCustomizationPanel,   carPaintCustomizePanel,         carDecalsCustomizePanel,
            carRimsCustomizePanel,       carPlatesCustomizePanel,        decalsCustomizationPanel,
            carDecalsCustomizationPanel, carRearScreenCustomizationPanel};
}
