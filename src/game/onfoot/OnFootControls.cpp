/*
 * Gathers the touch controls and the keys into one set of requests for an OnFootInput, once a
 * frame. Button events just set flags, which OnUpdate reads together with the stick and the keys;
 * look drags skip that and go straight to the camera. Whenever the controls hide or are disabled,
 * the receiver is released so that the character does not walk on.
 */
#include "game/onfoot/OnFootControls.h"

#include "engine/input/Input.h"
#include "engine/ui/widgets/Button.h"
#include "game/driverview/controls/VirtualJoystick.h"
#include "game/onfoot/OnFootInput.h"
#include "game/onfoot/TPSFreeLookCamera.h"

void OnFootControls::Connect(OnFootInput* newReceiver, TPSFreeLookCamera* newCamera) {
    // The old receiver would otherwise keep its last move and sprint, as nothing reports to it any
    // more.
    if (receiver) receiver->Release();
    receiver = newReceiver;
    camera = newCamera;
}

bool OnFootControls::IsShowing() const {
    return uiParent && uiParent->IsActive();
}

void OnFootControls::OnCreate() {
    if (lookArea) {
        lookArea->onLook.Add(*this, [this](Vec2 delta) {
            if (camera && IsShowing()) camera->OnLookInput(delta);
        });
    }
    if (jumpButton) jumpButton->onPress.Add(*this, [this] { jumpPressed = true; });
    if (sprintButton) {
        sprintButton->onPress.Add(*this, [this] { sprintHeld = true; });
        sprintButton->onRelease.Add(*this, [this] { sprintHeld = false; });
    }
}

void OnFootControls::OnUpdate() {
    if (!receiver) return;
    if (!IsShowing()) {
        // A press left over from before hiding must not become a jump when the controls return.
        jumpPressed = false;
        return receiver->Release();
    }
    const auto axis = [](const std::vector<Key>& positive, const std::vector<Key>& negative) {
        return (input::AnyHeld(positive) ? 1.f : 0.f) - (input::AnyHeld(negative) ? 1.f : 0.f);
    };
    const Vec2 keys{axis(rightKeys, leftKeys), axis(forwardKeys, backKeys)};
    const Vec2 stick = joystick ? joystick->Output() : Vec2(0.f);
    // The sum may be longer than 1: W with D gives (1, 1), which MoveInput shortens to about
    // (0.71, 0.71).
    receiver->MoveInput(stick + keys);
    receiver->SprintInput(sprintHeld || input::AnyHeld(sprintKeys));
    if (std::exchange(jumpPressed, false) || std::ranges::any_of(jumpKeys, input::WasPressed))
        receiver->JumpInput(true);
}

void OnFootControls::OnDisable() {
    sprintHeld = jumpPressed = false;
    if (receiver) receiver->Release();
}
