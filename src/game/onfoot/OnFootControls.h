#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/input/Key.h"
#include "engine/scene/Component.h"
#include "engine/ui/Pointer.h"

class Button;
class OnFootInput;
class TPSFreeLookCamera;
class VirtualJoystick;

/// The free part of the screen, where a drag looks around.
class LookArea : public Component, public PointerHandler, public DragHandler {
public:
    Event<Vec2> onLook;  ///< pixels of this frame's drag

    void OnDrag(const PointerEvent& event) override { onLook.Raise(event.delta); }
};

/// The controls of a player on foot: a stick at the left, a look area over the free screen, and buttons to jump and to
/// sprint. While they show, W A S D or the arrows walk, Shift sprints and Space jumps.
class OnFootControls : public Component {
public:
    Ref<VirtualJoystick> joystick;
    Ref<LookArea> lookArea;
    Ref<Button> jumpButton;
    Ref<Button> sprintButton;
    Ref<Object> uiParent;  ///< shown on foot
    std::vector<Key> forwardKeys{Key::W, Key::Up};
    std::vector<Key> backKeys{Key::S, Key::Down};
    std::vector<Key> leftKeys{Key::A, Key::Left};
    std::vector<Key> rightKeys{Key::D, Key::Right};
    std::vector<Key> sprintKeys{Key::LeftShift, Key::RightShift};
    std::vector<Key> jumpKeys{Key::Space};

    /// Hands what the player does to `receiver`, and the look to `camera`; either may be null.
    void Connect(OnFootInput* receiver, TPSFreeLookCamera* camera);
    bool IsShowing() const;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;

    Ref<OnFootInput> receiver;
    Ref<TPSFreeLookCamera> camera;
    bool sprintHeld = false;
    bool jumpPressed = false;
};
