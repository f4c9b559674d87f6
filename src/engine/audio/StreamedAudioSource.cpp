/*
 * Buffers pushed samples in a ring, from which the mixer takes them each frame.
 */
#include "engine/audio/StreamedAudioSource.h"

#include "engine/audio/Mixer.h"

void StreamedAudioSource::Push(std::span<const float> samples) {
    if (!IsActiveAndEnabled()) return;
    const std::size_t room = ring.size() - waiting;
    samples = samples.first(std::min(samples.size(), room));
    // With first at 23990 and 20 waiting, the next sample goes to index 10 of 24000. When full,
    // the newest samples are dropped.
    for (const float sample : samples) ring[(first + waiting++) % ring.size()] = sample;
}

std::size_t StreamedAudioSource::Take(std::span<float> into) {
    const std::size_t count = std::min(into.size(), waiting);
    for (std::size_t i = 0; i < count; ++i) into[i] = ring[(first + i) % ring.size()];
    first = (first + count) % ring.size();
    waiting -= count;
    return count;
}

void StreamedAudioSource::OnEnable() {
    Mixer::Get().Add(*this);
}

void StreamedAudioSource::OnDisable() {
    Mixer::Get().Silence(*this);
    // Unheard samples are discarded, so enabling again starts empty.
    first = waiting = inDevice = 0;
    dry = true;
}
