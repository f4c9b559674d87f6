#include "game/onfoot/OnFootInput.h"

#include "engine/math/Vector.h"

void OnFootInput::MoveInput(Vec2 direction) {
    // A NaN from a stick would stay in the character's pose.
    move = math::Length(direction) <= 1.f ? direction : math::ClampLength(direction, 1.f);
    if (!(math::Length(move) <= 1.f)) move = Vec2(0.f);
}

void OnFootInput::Release() {
    move = Vec2(0.f);
    sprint = jump = false;
}
