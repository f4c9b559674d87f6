/*
 * Shows the figures of the car on the stand as bars and as numbers. It finds the showroom manager
 * in the scene, subscribes to its three events while enabled, and redraws everything from
 * CurrentCar() at each of them, so it holds no copy of the selection.
 */
#include "game/garage/showroom/CarStatsPanelBinder.h"

#include "engine/core/Format.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "game/economy/catalogue/CarDefinition.h"
#include "game/garage/showroom/CarSelectionManager.h"
#include "game/garage/showroom/CarStatsBarView.h"

void CarStatsPanelBinder::Refresh() {
    const CarDefinition* car = manager ? manager->CurrentCar() : nullptr;
    // No manager or an empty catalogue blanks the labels.
    if (!car) return Clear();
    if (statsBar) statsBar->SetRaw(car->topSpeedKph, car->acceleration, car->handling, car->launch, car->nitro);
    SetArabicOrFallback(carNameRTL, nullptr, car->displayName.empty() ? "—" : car->displayName);
    const std::pair<Label*, float> figures[] = {{topSpeedLabel, car->topSpeedKph},
                                                {accelLabel, car->acceleration},
                                                {handlingLabel, car->handling},
                                                {launchLabel, car->launch},
                                                {nitroLabel, car->nitro}};
    for (const auto& [label, value] : figures) {
        if (label) label->SetText(Format::Fixed(value, 1));
    }
}

void CarStatsPanelBinder::Clear() {
    for (Label* label : {carNameRTL.Get(), topSpeedLabel.Get(), accelLabel.Get(), handlingLabel.Get(),
                         launchLabel.Get(), nitroLabel.Get()}) {
        if (label) label->SetText("");
    }
}

// The first label wins when both are given, and the second is emptied so that the text does not
// appear twice.
void CarStatsPanelBinder::SetArabicOrFallback(Label* rtl, Label* tmp, const std::string& value) {
    // Labels here shape both scripts, so the one capable label takes the text.
    if (rtl) {
        rtl->SetEnabled(true);
        rtl->SetText(value);
        if (tmp) tmp->SetText("");
    } else if (tmp) {
        tmp->SetText(value);
    }
}

void CarStatsPanelBinder::OnCreate() {
    FindManager();
}

void CarStatsPanelBinder::OnEnable() {
    // Looked up again because the manager may not have been in the scene at creation. FindManager
    // returns at once when it already has one.
    FindManager();
    if (!manager) return Log::Warning("CarStatsPanelBinder: CarSelectionManager not found in scene.");
    for (Event<>* event : {&manager->OnSelectionChanged, &manager->OnCoinsChanged, &manager->OnEquippedCarChanged})
        event->Add(*this, &CarStatsPanelBinder::Refresh);
    // Events raised before subscribing were missed, so the panel draws once by itself.
    Refresh();
}

void CarStatsPanelBinder::OnDisable() {
    if (!manager) return;
    // Matches the three subscriptions made in OnEnable; an event added there must be removed here
    // too.
    for (Event<>* event : {&manager->OnSelectionChanged, &manager->OnCoinsChanged, &manager->OnEquippedCarChanged})
        event->Remove(*this);
}

void CarStatsPanelBinder::FindManager() {
    if (manager) return;
    // Inactive objects are searched too, so the manager is found even while its object is switched
    // off.
    manager = scene::Find<CarSelectionManager>(Search::IncludeInactive);
    if (!manager) Log::Warning("CarStatsPanelBinder: Could not find CarSelectionManager in scene.");
}
