/*
 * Finds the shared HUD elements by name and keeps them in step with the car. A delayed call runs
 * the derived class's SetUp, which takes the car, gets a root and binds the elements. If no car
 * was there, `awaitsCar` makes OnUpdate run SetUp again once `Vehicle` is assigned. From then on
 * OnUpdate refreshes the panels and the respawn button while the root is visible.
 */
#include "game/driverview/hud/DrivingHud.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/widgets/Button.h"
#include "game/carsystems/lights/CarLightController.h"
#include "game/vehicle/Vehicle.h"

namespace {

constexpr float kSetUpDelay = 0.5f;  ///< s

}  // namespace

void DrivingHud::SetUiVisible(bool visible) {
    SetActive(uiRoot, visible);
}

void DrivingHud::Panel::Bind(const Object& root, std::string_view name) {
    *this = {Durvane::Utility::findChild(root, name, true)};
}

bool DrivingHud::Panel::Follow(bool flag) {
    // The object is touched only when the flag changes. The result is the flag itself, not whether
    // it changed, so callers can refresh a shown panel each frame.
    if (std::exchange(applied, flag) != flag) SetActive(object, flag);
    return flag;
}

bool DrivingHud::TakeVehicle() {
    if (!Vehicle) Vehicle = Get<Durvane::Vehicle>();
    awaitsCar = !Vehicle;
    return !awaitsCar;
}

Object* DrivingHud::FindOrCreateRoot() const {
    if (Object* placed = uiInstanceName.empty() ? nullptr : scene::FindObject(uiInstanceName)) return placed;
    if (!uiPrefab) {
        Log::Error("[GaugeUI] uiPrefab not assigned.");
        return nullptr;
    }
    Object& root = uiParent ? scene::Instantiate(uiPrefab, *uiParent) : scene::Instantiate(uiPrefab);
    // The new root takes the searched name, so a later search can find it instead of creating a
    // second one.
    if (!uiInstanceName.empty()) root.name = uiInstanceName;
    return &root;
}

void DrivingHud::BindLightButtons() {
    using Toggle = void (CarLightController::*)();
    const std::pair<const char*, Toggle> buttons[] = {{"Light - Button", &CarLightController::ToggleHeadlights},
                                                      {"LeftBlinker - Button", &CarLightController::ToggleLeftSignal},
                                                      {"RightBlinker - Button", &CarLightController::ToggleRightSignal},
                                                      {"Hazard - Button", &CarLightController::ToggleHazard}};
    for (const auto& [name, toggle] : buttons) {
        Button* button = FindHudElement<Button>(*uiRoot, name);
        if (!button) continue;
        // Binding may run more than once. Without the removal a tap would call the toggle twice
        // and cancel itself out.
        button->onClick.Remove(*this);
        // The car is looked up at each tap, as it may have been replaced since.
        button->onClick.Add(*this, [this, toggle] {
            CarLightController* lights = Vehicle ? Vehicle->Get<CarLightController>() : nullptr;
            if (lights) (lights->*toggle)();
        });
    }
}

void DrivingHud::BindElements() {
    speedometerPanel.Bind(*uiRoot, "kadran");
    speedometer.Bind(*uiRoot);
    BindLightButtons();
    respawnButton = FindHudElement<Button>(*uiRoot, "Respawn - Button");
    // Set before the early return, since a layout without a respawn button still counts as set up.
    isSetUp = true;
    if (!respawnButton) return;
    respawnButton->onClick.Remove(*this);
    respawnButton->onClick.Add(*this, &DrivingHud::SpawnCar);
    respawnButton->interactable = !limitRespawnButton;
}

void DrivingHud::OnCreate() {
    CallAfter(kSetUpDelay, [this] { SetUp(); });
}

void DrivingHud::OnUpdate() {
    if (!Vehicle) return;
    if (awaitsCar) SetUp();
    // A hidden HUD also stops the respawn timers, which advance only in AllowsRespawn below.
    if (!IsVisible()) return;

    if (speedometerPanel.Follow(ShowSpeedometer)) speedometer.Show(*Vehicle, NeedleTurn());
    ShowFurtherPanels();
    if (!respawnButton) return;
    // By default a car held at 1 km/h with throttle 0.5 enables the button after 2 s; one with an
    // up component below -0.3 enables it at once.
    respawnButton->interactable =
        AllowsRespawn(Vehicle->getUpDir().y, Vehicle->getKMHSpeed(), Vehicle->getEngine().getThrottle(), Time::Delta());
}
