#pragma once

#include <vector>

#include "engine/scene/Component.h"

class ParticleEmitter;

/// A group of emitters that spray sand and dust from a tyre, switched together by the car's `Effects`.
class DirtParticles : public Component {
public:
    std::vector<Ref<ParticleEmitter>> allChildrenParticles;

    /// Switches every emitter, unless this state was the last one applied.
    void DoParticlesTransition(bool state);
    void Play();

private:
    void OnStart() override { DoParticlesTransition(false); }

    bool _hasEmissionState = false;
    bool _lastEmissionState = false;
};
