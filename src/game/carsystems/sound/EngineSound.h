#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

class AudioSource;

namespace Durvane {
class Vehicle;
}

/// The voice of the vehicle on its object. It fades between loops made at a few engine speeds, pulling and coasting,
/// and bends their pitch to the revs. It eases off for a gear change and stutters on the limiter.
class EngineSound : public Component {
public:
    struct Band {
        float rpm;  ///< at which the loops were made
        AudioClipPtr pulling;
        AudioClipPtr coasting;
    };

    /// Slowest first.
    std::vector<Band> bands;
    float idleVolume = 0.4f;
    float fullVolume = 0.75f;
    float limiterRate = 13.f;  ///< cuts a second

private:
    struct Layer {
        Ref<AudioSource> pulling;
        Ref<AudioSource> coasting;
    };

    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    AudioSource& AddLoop(const AudioClipPtr& clip);
    void FollowEngine(float dt);
    float ShareOf(size_t band) const;

    Ref<Durvane::Vehicle> vehicle;
    std::vector<Layer> layers;
    float rpm = 0.f;
    float load = 0.f;
    float running = 0.f;
};
