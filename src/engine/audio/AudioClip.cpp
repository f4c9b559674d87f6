/*
 * Stores the generator and runs it on the first request for samples; a clip has at least one
 * sample, so an empty vector can only mean that they are not made yet.
 */
#include "engine/audio/AudioClip.h"

AudioClip::AudioClip(std::string name, float seconds, Generator generator)
    : name(std::move(name)),
      sampleCount(std::max(1L, std::lround(seconds * kSampleRate))),
      generator(std::move(generator)) {}

std::span<const float> AudioClip::Samples() const {
    if (samples.empty()) {
        samples.resize(sampleCount);
        generator(samples);
    }
    return samples;
}
