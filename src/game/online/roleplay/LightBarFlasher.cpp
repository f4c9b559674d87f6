/*
 * Turns the animator's siren flag into alternating emission on the two halves, timed by one clock.
 */
#include "game/online/roleplay/LightBarFlasher.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Time.h"
#include "game/online/roleplay/CarSirenHandler.h"

void LightBarFlasher::OnUpdate() {
    const bool on = animator && animator->GetBool(CarSirenHandler::kSirenFlag);
    // Wraps at the period: with 0.5 s, red is lit below 0.25 and blue from there on. Switching off
    // resets it, so red begins.
    clock = on ? std::fmod(clock + Time::Delta(), flashPeriod) : 0.f;
    const bool redTurn = clock < flashPeriod / 2;
    Light(redHalf, on && redTurn);
    Light(blueHalf, on && !redTurn);
}

void LightBarFlasher::Light(MeshRenderer* half, bool lit) const {
    if (half) half->values.Set("_EmissiveStrength", lit ? litStrength : darkStrength);
}
