/*
 * Runs a loop of a 1 s sweep and a 2 s pause, in which each sweep books the next.
 */
#include "game/common/widgets/GlowScript.h"

#include "engine/tween/Tween.h"

namespace {

constexpr float kSweepTime = 1.f;  // s
constexpr float kPause = 2.f;      // s

}  // namespace

// Stops both the sweep and the booked call, either of which would carry the loop on.
void GlowScript::OnDisable() {
    tween::Kill(GetObject());
    CancelCalls();
}

void GlowScript::Sweep() {
    GetObject().SetLocalPosition(initialPosition);
    tween::MoveLocal(GetObject(), {xPosTarget, initialPosition.y, initialPosition.z}, kSweepTime).OnComplete([this] {
        CallAfter(kPause, [this] { Sweep(); });
    });
}
