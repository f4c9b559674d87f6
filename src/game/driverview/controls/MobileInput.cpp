/*
 * Merges five touch flags with the keys into one set of inputs for the car in each update.
 * CarSpawn comes first, after a short delay or once a late car is set: it stops the car from
 * reading inputs by itself and binds the buttons to the flags. The update also lets the gas keys
 * raise the traction control of a car whose wheels spin on the spot. Disabling clears the flags
 * and gives the car its own traction setting back.
 */
#include "game/driverview/controls/MobileInput.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/widgets/Button.h"
#include "game/driverview/controls/MobilePressable.h"
#include "game/driverview/controls/MobileUIBindings.h"
#include "game/driverview/drone/DroneEvents.h"
#include "game/vehicle/Vehicle.h"

namespace {

constexpr float kSetUpDelay = 0.5f;  ///< s
constexpr float kKmhPerMetrePerSecond = 3.6f;

}  // namespace

void MobileInput::CarSpawn() {
    // Remembers a missing car, so that OnUpdate calls this again once there is one.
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
    // Bind replaces this owner's earlier binding, so a repeated CarSpawn does not stack handlers
    // on a button.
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
    // Gas from the button rules the help out, even with a gas key held as well.
    HelpTraction(!_up && keysDrive && input::AnyHeld(gasKeys));
    // Steering is right minus left, so holding both gives 1 - 1 = 0.
    Vehicle->getStandardInput().setInputs(held(_up, gasKeys), held(_down, brakeKeys),
                                          held(_right, steerRightKeys) - held(_left, steerLeftKeys), 0.f, 0,
                                          held(_handbrake, handbrakeKeys) > 0.f);
}

void MobileInput::OnDisable() {
    // A button held down at this moment must not still count when the component is enabled again.
    _left = _right = _up = _down = _handbrake = false;
    EndTractionHelp();
    DroneEvents::OnDroneActiveChanged.Remove(*this);
}

Object* MobileInput::FindOrCreateUi() const {
    const auto* placed = uiParent ? uiParent->GetInChildren<MobileUIBindings>(Search::IncludeInactive) : nullptr;
    if (placed) return &placed->GetObject();
    if (!mobileUIPrefab) return nullptr;
    return uiParent ? &scene::Instantiate(mobileUIPrefab, *uiParent) : &scene::Instantiate(mobileUIPrefab);
}

void MobileInput::HelpTraction(bool keyGas) {
    // The saved setting belongs to the car that was helped, so it goes back to that one before
    // another car is judged.
    if (_helped && _helped.Get() != Vehicle.Get()) EndTractionHelp();
    const float car = Vehicle->getVelocitySize() * kKmhPerMetrePerSecond;
    // With the default limits, a car at 2 km/h whose wheels run at 25 is spinning, as they outrun
    // it by 23; at 21 the lead of 19 is too small.
    const bool spinning = car < keyTractionBelow && Vehicle->getMaxWheelKMHSpeed(true, true) - car > keyTractionSlip;
    // One frame without spin or without key gas starts the count again from zero.
    _spinning = keyGas && spinning ? _spinning + Time::Delta() : 0.f;
    // The help starts below 3 km/h but lasts until 16, so it does not flicker around a single
    // speed. Letting go of the key ends it at once.
    const bool help = keyGas && (_spinning >= keyTractionDelay || (_helped && car < keyTractionUntil));
    if (help == static_cast<bool>(_helped)) return;
    if (!help) return EndTractionHelp();
    _helped = Vehicle;
    // Saved before it is raised. The larger value wins below, so a car with a stronger setting of
    // its own is not weakened.
    _ownTraction = Vehicle->mASR;
    Vehicle->setASR(std::max(_ownTraction, keyTractionStrength));
}

void MobileInput::EndTractionHelp() {
    if (_helped) _helped->setASR(_ownTraction);
    _helped = nullptr;
}

bool MobileInput::KeysDrive() const {
    // Without bindings or a panel nothing counts as hidden, so the keys also work when no touch UI
    // was found.
    const bool hidden = bindings && bindings->uiParent && !bindings->uiParent->IsActive();
    return enableKeyboardInEditorAndStandalone && !hidden;
}
