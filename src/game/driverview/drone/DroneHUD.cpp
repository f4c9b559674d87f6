/*
 * Merges joysticks, hold buttons and keys into the input state that the drone controller reads
 * through a shared pointer. Initialize restores the saved speed step and wires the buttons; after
 * that OnUpdate rewrites the whole state each frame. Speed goes straight to the controller, zoom
 * to the zoom controller, and the exit button raises an event. The controller must be initialized
 * first, or its reset would undo the speed step set here.
 */
#include "game/driverview/drone/DroneHUD.h"

#include <array>

#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/widgets/Button.h"
#include "game/driverview/controls/MobilePressable.h"
#include "game/driverview/controls/VirtualJoystick.h"
#include "game/driverview/drone/DroneController.h"
#include "game/driverview/drone/DroneEvents.h"
#include "game/driverview/drone/DroneZoomController.h"

namespace {

// The saved preference is an index into this array, so reordering it changes what a stored choice
// means. SpeedLabels must keep the same order and length.
constexpr std::array SpeedSteps = {1.f, 1.5f, 2.f, 0.5f};
constexpr std::array SpeedLabels = {"x1", "x1.5", "x2", "x0.5"};
constexpr int kStepCount = std::ssize(SpeedSteps);

/// -1, 0 or 1 from a pair of opposite keys.
float Axis(Key negative, Key positive) {
    return (input::IsHeld(positive) ? 1.f : 0.f) - (input::IsHeld(negative) ? 1.f : 0.f);
}

/// The sticks' input with the keyboard's added: W A S D fly, the arrows look, E and Q climb and sink.
DroneInputState WithKeys(DroneInputState touch) {
    const Vec2 move{Axis(Key::A, Key::D), Axis(Key::S, Key::W)};
    const Vec2 look{Axis(Key::Left, Key::Right), Axis(Key::Down, Key::Up)};
    // Stick and key add up, so the sum has to be brought back into range: 0.6 from the stick and 1
    // from a key make 1.6, which becomes 1.
    touch.MoveInput = glm::clamp(touch.MoveInput + move, Vec2(-1.f), Vec2(1.f));
    touch.LookInput = glm::clamp(touch.LookInput + look, Vec2(-1.f), Vec2(1.f));
    touch.Ascend = touch.Ascend || input::IsHeld(Key::E);
    touch.Descend = touch.Descend || input::IsHeld(Key::Q);
    return touch;
}

Event<bool>& HoldOf(const Button& button) {
    return button.GetObject().GetOrAdd<MobilePressable>().OnPressedChanged;
}

}  // namespace

void DroneHUD::Initialize(std::shared_ptr<DroneInputState> inputState, DroneController& droneController) {
    input = std::move(inputState);
    controller = droneController;
    const int stored = Preferences::GetInt(SpeedPrefKey);
    // A stored index outside the table, such as 7, falls back to step 0, because ApplySpeedStep
    // indexes both arrays unchecked.
    _speedIndex = stored >= 0 && stored < kStepCount ? stored : 0;
    ApplySpeedStep();

    MobilePressable::Bind(btnUp, *this, _upHeld);
    MobilePressable::Bind(btnDown, *this, _downHeld);
    btnExit->onClick.Add(*this, &DroneEvents::RaiseExitDrone);
    btnSpeed->onClick.Add(*this, &DroneHUD::OnSpeedToggle);
    btnShowHide->onClick.Add(*this, &DroneHUD::OnToggleUI);
    WireZoom();
    if (zoomController && controller->GetDroneCamera()) zoomController->SetCamera(controller->GetDroneCamera());
}

void DroneHUD::OnSpeedToggle() {
    // Wraps after the last step: x0.5 at index 3 is followed by x1 at index 0.
    _speedIndex = (_speedIndex + 1) % kStepCount;
    Preferences::SetInt(SpeedPrefKey, _speedIndex);
    ApplySpeedStep();
}

void DroneHUD::OnToggleUI() {
    _uiVisible = !_uiVisible;
    // The toggle button has to stay outside `uiRoot`, or hiding the controls would also hide the
    // way to bring them back.
    SetActive(uiRoot, _uiVisible);
    btnShowHide->icon->sprite = _uiVisible ? HideSprite : ShowSprite;
}

void DroneHUD::OnUpdate() {
    if (!input) return;
    *input = {};
    // Hidden controls leave the state just cleared, so neither held keys nor a stick's last output
    // moves the drone.
    if (_uiVisible) *input = WithKeys({moveJoystick->Output(), lookJoystick->Output(), _upHeld, _downHeld});
}

void DroneHUD::WireZoom() {
    // The checks come before both subscriptions, so the two zoom buttons are wired together or not
    // at all.
    if (!btnZoomIn) return Log::Error("[DroneHUD] btnZoomIn is not assigned!");
    if (!btnZoomOut) return Log::Error("[DroneHUD] btnZoomOut is not assigned!");
    if (!zoomController) return Log::Error("[DroneHUD] zoomController is not assigned!");
    HoldOf(*btnZoomIn).Add(*zoomController, &DroneZoomController::SetZoomInHeld);
    HoldOf(*btnZoomOut).Add(*zoomController, &DroneZoomController::SetZoomOutHeld);
}

void DroneHUD::ApplySpeedStep() {
    controller->SetSpeedMultiplier(SpeedSteps[_speedIndex]);
    speedLabel->SetText(SpeedLabels[_speedIndex]);
}
