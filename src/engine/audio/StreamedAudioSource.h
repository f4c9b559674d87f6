#pragma once

#include <span>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/scene/Component.h"

/// Plays samples as they are pushed, 48 kHz mono, the same everywhere. After running dry it starts again with a short
/// fade-in, so that a gap is silence rather than a click; whoever pushes fades the sound out before a gap it foresees.
class StreamedAudioSource : public Component {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr std::size_t kCapacity = kSampleRate / 2;  ///< samples waiting beyond it are dropped

    float volume = 1.f;  ///< 0 to 1
    bool mute = false;
    AudioGroup group = AudioGroup::Voice;

    StreamedAudioSource() : ring(kCapacity) {}

    void Push(std::span<const float> samples);

    /// Pushed samples that have not been heard yet.
    std::size_t Queued() const { return waiting + inDevice; }

    int Priority() const override { return kEnginePriority; }

private:
    friend class Mixer;

    void OnEnable() override;
    void OnDisable() override;

    /// Takes up to `into.size()` waiting samples, oldest first.
    std::size_t Take(std::span<float> into);

    std::vector<float> ring;
    std::size_t first = 0;
    std::size_t waiting = 0;
    std::size_t inDevice = 0;
    unsigned voice = 0;  ///< the device's
    bool dry = true;
};
