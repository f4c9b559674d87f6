/*
 * Generates and shapes samples for clips. OneShot and Loop wrap a writer function in an AudioClip,
 * so it runs only when the samples are first needed. The writer fills the span with oscillators,
 * filters and Mix, and the wrapper then treats the ends and normalises. Sine and Filter carry
 * state from one sample to the next, so they must be called once per sample, in order.
 */
#include "content/sounds/Synth.h"

namespace synth {

// The phase counts turns and is kept in 0..1, so a change of frequency bends the wave without a
// jump. At 8000 Hz each call adds a quarter turn.
float Sine::operator()(float frequency) {
    phase += frequency / kRate;
    phase -= std::floor(phase);
    return std::sin(kTurn * phase);
}

// The cap at 0.45 of the rate keeps the tangent finite, as it grows without bound towards 0.5. The
// filter's state is left alone, so it can be retuned in the middle of a signal.
void Filter::Tune(float frequency, float q) {
    slope = std::tan(kTurn / 2 * std::min(frequency / kRate, 0.45f));
    damping = 1.f / q;
}

// Solves the feedback for the current sample instead of using the last output, which keeps the
// filter stable at high frequencies. `bandState` and `lowState` are the memory; `band` and `low`
// are this sample's outputs.
void Filter::Step(float input) {
    band = (bandState + slope * (input - lowState)) / (1.f + slope * (slope + damping));
    low = lowState + slope * band;
    bandState = 2.f * band - bandState;
    lowState = 2.f * low - lowState;
}

float Filter::LowPass(float input) {
    Step(input);
    return low;
}

// Scaling by the damping gives a gain of 1 at the tuned frequency, whatever the q.
float Filter::BandPass(float input) {
    Step(input);
    return band * damping;
}

float Filter::HighPass(float input) {
    Step(input);
    return input - damping * band - low;
}

// Both branches give 1 at the end of the attack, so there is no step. A zero attack never reaches
// the division.
float Envelope(float time, float attack, float decay) {
    return time < attack ? time / attack : std::exp((attack - time) / decay);
}

// At most one clip length is written, so no sample is hit twice. In a 32000-sample clip, a start
// of 0.75 s and a length of 0.5 s put the last 8000 samples at 0 to 7999.
void Mix(Samples samples, float start, float length, const std::function<float(float)>& wave) {
    const size_t first = static_cast<size_t>(start * kRate);
    const size_t count = std::min(static_cast<size_t>(length * kRate), samples.size());
    for (size_t i = 0; i < count; ++i) samples[(first + i) % samples.size()] += wave(i / kRate);
}

void MixChime(Samples samples, float start, float frequency, float decay, float gain) {
    // After seven decays the tone is down to about a thousandth. The limit to the remaining room
    // keeps a chime from wrapping round to the start.
    Mix(samples, start, std::min(7 * decay, samples.size() / kRate - start), [=](float t) {
        const float overtone = 0.3f * std::sin(kTurn * frequency * 3.01f * t) * Envelope(t, 0.002f, decay / 4);
        return gain * (std::sin(kTurn * frequency * t) * Envelope(t, 0.003f, decay) + overtone);
    });
}

void Normalise(Samples samples, float peak) {
    // The tiny floor avoids a division by zero, so a silent clip stays silent.
    float loudest = 1e-6f;
    for (float sample : samples) loudest = std::max(loudest, std::abs(sample));
    for (float& sample : samples) sample *= peak / loudest;
}

AudioClipPtr OneShot(std::string name, float length, float peak, std::function<void(Samples)> write) {
    return std::make_shared<AudioClip>(std::move(name), length, [peak, write](Samples samples) {
        constexpr float kFadeIn = 0.0005f * kRate;
        write(samples);
        const float fadeOut = samples.size() * 0.15f;
        for (size_t i = 0; i < samples.size(); ++i) {
            // Fades in over 16 samples and out over the last 15%. Normalising comes after, or a
            // fade over the loudest sample would leave the clip below `peak`.
            samples[i] *= std::min({1.f, i / kFadeIn, (samples.size() - 1 - i) / fadeOut});
        }
        Normalise(samples, peak);
    });
}

// The first sample becomes the one that would have followed the last, so the seam is continuous.
// Over 0.1 s the surplus then gives way to the real start. `length` must be at least that 0.1 s,
// as the blend writes 3200 samples.
AudioClipPtr Loop(std::string name, float length, float peak, std::function<void(Samples)> write) {
    return std::make_shared<AudioClip>(std::move(name), length, [peak, write](Samples samples) {
        constexpr size_t kOverlap = AudioClip::kSampleRate / 10;
        std::vector<float> longer(samples.size() + kOverlap);
        write(longer);
        std::copy_n(longer.begin(), samples.size(), samples.begin());
        for (size_t i = 0; i < kOverlap; ++i) {
            const float share = static_cast<float>(i) / kOverlap;
            samples[i] = std::lerp(longer[samples.size() + i], longer[i], share);
        }
        Normalise(samples, peak);
    });
}

}  // namespace synth
