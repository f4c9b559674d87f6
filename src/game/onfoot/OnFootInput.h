#pragma once

#include "engine/scene/Component.h"

/// What the player asks of their character on foot, as the on-foot controls report it each frame.
class OnFootInput : public Component {
public:
    Vec2 move{0.f};  ///< x to the right, y ahead; at most 1 long
    bool sprint = false;
    bool jump = false;  ///< until the character has taken it

    void MoveInput(Vec2 direction);
    void SprintInput(bool held) { sprint = held; }
    void JumpInput(bool pressed) { jump = pressed; }

    /// Lets go of everything, as when the controls hide.
    void Release();
};
