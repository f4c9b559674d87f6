/*
 * Collects the mixed output of the audio loopback in one growing buffer and measures its peak,
 * loudness and pitch. The samples are interleaved, left then right, so each measurement that tells
 * the ears apart steps by two.
 */
#include "support/AudioRecorder.h"

#include <numbers>

#include "engine/audio/Audio.h"

namespace {

/// The energy at one frequency, by Goertzel's algorithm.
double EnergyAt(const std::vector<double>& samples, double frequency) {
    const double feedback = 2 * std::cos(2 * std::numbers::pi * frequency / audio::kOutputRate);
    double last = 0;
    double beforeLast = 0;
    for (const double *sample = samples.data(), *end = sample + samples.size(); sample != end; ++sample) {
        const double next = *sample + feedback * last - beforeLast;
        beforeLast = last;
        last = next;
    }
    return last * last + beforeLast * beforeLast - feedback * last * beforeLast;
}

}  // namespace

AudioRecorder::AudioRecorder() {
    // The callback holds its own share of the buffer, so it never writes to freed memory, even if
    // it outlives the recorder.
    audio::Loopback(
        [heard = stereo](std::span<const float> mixed) { heard->insert(heard->end(), mixed.begin(), mixed.end()); });
}

void AudioRecorder::KeepLast(double seconds) {
    // Two floats make one moment of sound, so the kept count is even and the buffer still begins
    // with a left sample.
    const auto kept = std::min(stereo->size(), 2 * static_cast<size_t>(seconds * audio::kOutputRate));
    stereo->erase(stereo->begin(), stereo->end() - static_cast<std::ptrdiff_t>(kept));
}

float AudioRecorder::Peak() const {
    float peak = 0;
    for (float sample : *stereo) peak = std::max(peak, std::abs(sample));
    return peak;
}

float AudioRecorder::Loudness(Ear ear) const {
    double sum = 0;
    for (size_t i = static_cast<size_t>(ear); i < stereo->size(); i += 2) sum += (*stereo)[i] * (*stereo)[i];
    // The size counts both ears while the sum covers one, hence the factor 2: left samples 1 and 1
    // among four floats give sqrt(2 * 2 / 4) = 1.
    return stereo->empty() ? 0.f : static_cast<float>(std::sqrt(2 * sum / stereo->size()));
}

float AudioRecorder::Pitch(float lowest, float highest) const {
    constexpr float kResolution = 4.f;  // Hz
    const size_t count = std::min<size_t>(stereo->size() / 2, audio::kOutputRate / 4);
    const float* first = stereo->data() + stereo->size() - 2 * count;
    std::vector<double> windowed(count);
    for (size_t i = 0; i < count; ++i)
        windowed[i] = (first[2 * i] + first[2 * i + 1]) * std::sin(std::numbers::pi * i / count);

    float strongest = 0;
    double most = 0;
    // A quarter of a second resolves about 1 / 0.25 = 4 Hz, so finer steps would gain little. The
    // result lies on this grid: from 40 Hz, a 441 Hz tone reads as 440. Silence gives 0.
    for (float frequency = lowest; frequency <= highest; frequency += kResolution) {
        const double energy = EnergyAt(windowed, frequency);
        if (energy > most) strongest = frequency;
        most = std::max(most, energy);
    }
    return strongest;
}
