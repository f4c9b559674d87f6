/*
 * Switches emission of the listed emitters, skipping null entries.
 */
#include "game/carsystems/visuals/DirtParticles.h"

#include "engine/render/ParticleEmitter.h"

void DirtParticles::DoParticlesTransition(bool state) {
    // The first call gets through even for false, which equals the field's default, so OnStart can
    // switch the emitters off.
    if (_hasEmissionState && _lastEmissionState == state) return;
    _hasEmissionState = true;
    _lastEmissionState = state;
    for (ParticleEmitter* emitter : allChildrenParticles) {
        if (emitter) emitter->emitting = state;
    }
}

void DirtParticles::Play() {
    for (ParticleEmitter* emitter : allChildrenParticles) {
        if (emitter) emitter->Play();
    }
}
