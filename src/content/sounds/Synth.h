#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "engine/audio/AudioClip.h"

/// The building blocks of the game's sounds. Times are in seconds and frequencies in hertz.
namespace synth {

using Samples = std::span<float>;

constexpr float kRate = AudioClip::kSampleRate;
constexpr float kTurn = 6.2831853f;

/// White noise in -1..1, the same on every machine.
class Noise {
public:
    explicit Noise(uint32_t seed = 1) : state(seed * 2654435761u + 1) {}

    float operator()() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / (1 << 23) - 1.f;
    }

private:
    uint32_t state;
};

/// A sine wave whose frequency may change from sample to sample.
class Sine {
public:
    float operator()(float frequency);

private:
    float phase = 0.f;
};

/// A resonant two-pole filter. Each instance serves one signal and one of the three responses.
class Filter {
public:
    explicit Filter(float frequency, float q = 0.7f) { Tune(frequency, q); }

    void Tune(float frequency, float q);
    float LowPass(float input);
    float BandPass(float input);
    float HighPass(float input);

private:
    void Step(float input);

    float slope = 0.f;
    float damping = 0.f;
    float bandState = 0.f;
    float lowState = 0.f;
    float band = 0.f;
    float low = 0.f;
};

/// Rises over `attack`, then falls to a third every `decay`.
float Envelope(float time, float attack, float decay);

/// Adds `length` of `wave(time)` from `start`. What passes the end comes round to the beginning, as a loop needs.
void Mix(Samples samples, float start, float length, const std::function<float(float)>& wave);

/// A struck bar or bell.
void MixChime(Samples samples, float start, float frequency, float decay, float gain = 1.f);

/// A clip that starts and ends in silence, scaled so that its loudest sample is `peak`.
AudioClipPtr OneShot(std::string name, float length, float peak, std::function<void(Samples)> write);

/// A clip whose end runs into its start. `write` gets a little more than `length`, which is faded over the start.
AudioClipPtr Loop(std::string name, float length, float peak, std::function<void(Samples)> write);

void Normalise(Samples samples, float peak);

}  // namespace synth
