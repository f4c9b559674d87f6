// The replay part of `Effects`: what each recorded frame keeps of the tyres, and how a frame is shown again.
#include "engine/render/ParticleEmitter.h"
#include "game/carsystems/effects/Effects.h"
#include "game/carsystems/visuals/DirtParticles.h"
#include "game/carsystems/visuals/WheelClousAlphaController.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/VehicleState.h"

namespace {

template <class T>
T* At(const std::vector<Ref<T>>& list, int index) {
    return index >= 0 && index < std::ssize(list) ? list[index].Get() : nullptr;
}

}  // namespace

void Effects::SaveState(Durvane::VehicleState& state) const {
    state.skidId.assign(W, false);
    for (int i = 0; i < W; ++i) state.skidId[i] = _skidId[i] != -1;
    state.showTireSmoke = ShowTireSmoke;
    // Stored inverted: playback reads it so.
    state.onDirt = !onDirt;
    state.vehicleSpeed = Vehicle ? Vehicle->getKMHSpeed() : 0.f;
}

void Effects::LoadState(const Durvane::VehicleState& state) {
    DoReplaySurfaceUpdate(state);
    ReplayEffectUpdate(state);
}

void Effects::DoReplaySurfaceUpdate(const Durvane::VehicleState& /*state*/) {
    if (Vehicle && IsOwner()) PhysicsSurfaceUpdate(true);
}

void Effects::ReplayEffectUpdate(const Durvane::VehicleState& state) {
    const bool smoke = state.showTireSmoke;
    const bool notDirt = state.onDirt;
    for (int i = 0; i < W; ++i) {
        // A frame from before the effects were there has no flags: nothing slid in it.
        const bool skid = i < std::ssize(state.skidId) && state.skidId[i];
        const bool smokeOn = smoke && skid && notDirt;
        for (ParticleEmitter* emitter : {_smoke[i].Get(), _smokeChild[i].Get(), At(tyreParticle, i)}) {
            if (emitter) emitter->emitting = smokeOn;
        }
        if (WheelClousAlphaController* cloud = At(tyreClouds, i)) cloud->TransitionCloud(smokeOn);
        if (DirtParticles* dirt = At(dirtParticles, i)) dirt->DoParticlesTransition(smoke && skid && !notDirt);
        if (ParticleEmitter* sparks = At(tyreSparks, i)) sparks->emitting = smoke && state.vehicleSpeed > 10.f;
    }
    // The emitters were switched behind the caches' back: the next live frame must write them again.
    ResetEmissionCaches();
}
