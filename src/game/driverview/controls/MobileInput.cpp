#include "game/driverview/controls/MobileInput.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/widgets/Button.h"
#include "game/driverview/controls/MobilePressable.h"
#include "game/driverview/controls/MobileUIBindings.h"
#include "game/driverview/drone/DroneEvents.h"
#include "game/vehicle/Vehicle.h"

namespace {

constexpr float kSetUpDelay = 0.5f;  ///< s

}  // namespace

void MobileInput::CarSpawn() {
    awaitsCar = !Vehicle;
    if (awaitsCar) return Log::Warning("[MobileInput] Vehicle is not assigned.");
    Vehicle->getStandardInput().setReadInputs(false);

    if (!_uiInstance) _uiInstance = FindOrCreateUi();
    if (!_uiInstance) {
        return Log::Warning(
            "[MobileInput] Could not find or instantiate a Mobile UI. (Keyboard may still work on desktop.)");
    }
    if (mobileUIPrefab) _uiInstance->name = mobileUIPrefab.name;

    bindings = _uiInstance->GetInChildren<MobileUIBindings>(Search::IncludeInactive);
    if (!bindings) return Log::Warning("[MobileInput] MobileUIBindings not found on UI. No mobile controls wired.");
    MobilePressable::Bind(bindings->leftButton, *this, _left);
    MobilePressable::Bind(bindings->rightButton, *this, _right);
    MobilePressable::Bind(bindings->gasButton, *this, _up);
    MobilePressable::Bind(bindings->brakeButton, *this, _down);
    MobilePressable::Bind(bindings->handbrakeButton, *this, _handbrake);
}

void MobileInput::SetUiVisible(bool visible) {
    SetActive(_uiInstance, visible);
}

int MobileInput::Priority() const {
    return 2 * Durvane::Vehicle::kPriority;
}

void MobileInput::OnEnable() {
    DroneEvents::OnDroneActiveChanged.Add(*this, [this](bool active) { SetUiVisible(!active); });
}

void MobileInput::OnStart() {
    CallAfter(kSetUpDelay, [this] { CarSpawn(); });
}

void MobileInput::OnUpdate() {
    if (!Vehicle) return;
    if (awaitsCar) CarSpawn();

    const bool keysDrive = KeysDrive();
    const auto held = [keysDrive](bool touched, const std::vector<Key>& keys) {
        return touched || (keysDrive && input::AnyHeld(keys)) ? 1.f : 0.f;
    };
    Vehicle->getStandardInput().setInputs(held(_up, gasKeys), held(_down, brakeKeys),
                                          held(_right, steerRightKeys) - held(_left, steerLeftKeys), 0.f, 0,
                                          held(_handbrake, handbrakeKeys) > 0.f);
}

void MobileInput::OnDisable() {
    _left = _right = _up = _down = _handbrake = false;
    DroneEvents::OnDroneActiveChanged.Remove(*this);
}

Object* MobileInput::FindOrCreateUi() const {
    const auto* placed = uiParent ? uiParent->GetInChildren<MobileUIBindings>(Search::IncludeInactive) : nullptr;
    if (placed) return &placed->GetObject();
    if (!mobileUIPrefab) return nullptr;
    return uiParent ? &scene::Instantiate(mobileUIPrefab, *uiParent) : &scene::Instantiate(mobileUIPrefab);
}

bool MobileInput::KeysDrive() const {
    const bool hidden = bindings && bindings->uiParent && !bindings->uiParent->IsActive();
    return enableKeyboardInEditorAndStandalone && !hidden;
}
