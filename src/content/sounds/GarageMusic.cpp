/*
 * Composes a 24 s piece for lute, drone and hand drum from three short strings of characters.
 * `Compose` walks through the melody step by step, turns its digits into pitches and mixes every
 * voice into one buffer, then sets the level once at the end, when the sum is known. The strings
 * must fit the constants: eight bass notes for eight bars, eight strokes for a bar, 64 melody
 * steps in all.
 */
#include "content/sounds/Sounds.h"
#include "content/sounds/Synth.h"

using namespace synth;

namespace {

constexpr float kStep = 0.375f;  // s, an eighth note
constexpr int kStepsPerBar = 8;
constexpr int kBars = 8;
constexpr float kBar = kStep * kStepsPerBar;

/// The Hijaz scale on D, in semitones.
constexpr std::array kScale{0, 1, 4, 5, 7, 8, 10, 12, 13, 16};
constexpr float kTonic = 146.83f;

/// One character a step: a degree of the scale, or a rest.
constexpr std::string_view kMelody = "4..34.5.4.3.2...1.23.21.0.......7..67.8.7.6.5.4.5.43.32.12.0....";
constexpr std::string_view kBassOfBar = "00103610";

/// A low stroke, a rim stroke or a soft touch on the hand drum.
constexpr std::string_view kRhythm = "Dt.tD.t-";

// Takes '0' to '9' without a check, so rests must be skipped first. '3' is 5 semitones up, 196 Hz.
float Pitch(char degree) {
    return kTonic * std::exp2(kScale[degree - '0'] / 12.f);
}

/// A plucked string: a burst of noise that circles a delay line and mellows on every round.
void MixLute(Samples samples, float start, float frequency, float gain) {
    Noise noise(static_cast<uint32_t>(frequency));
    Filter pick(2200);
    // Averaging two neighbours shortens the loop by half a sample, and the 0.5 makes up for it to
    // keep the string in tune.
    std::vector<float> string(std::lround(kRate / frequency + 0.5f));
    for (float& point : string) point = pick.LowPass(noise());
    Filter body(110);
    size_t at = 0;
    constexpr float kRing = 1.6f;
    Mix(samples, start, kRing, [&](float t) {
        const size_t next = (at + 1) % string.size();
        const float out = string[at];
        // Twice 0.497 is 0.994, so each round loses a little; at 0.5 the lowest tones would hardly
        // fade.
        string[at] = 0.497f * (out + string[next]);
        at = next;
        // Rises over 2.5 ms and reaches zero at `kRing`, so neither end clicks.
        return gain * body.HighPass(out) * std::min(t * 400, 1 - t / kRing);
    });
}

void MixDrone(Samples samples, float start, float frequency) {
    // Longer than a bar, so each note fades under the next one for 0.9 s.
    constexpr float kLength = kBar * 1.3f;
    Mix(samples, start, kLength, [=](float t) {
        const float swell = std::min({t * 4, 1.f, (kLength - t) * 0.9f});
        const float wave = std::sin(kTurn * frequency * t);
        // The square of a sine, less a half, is a sine-like wave an octave higher, with no
        // constant offset.
        return 0.11f * swell * (wave + 0.6f * (wave * wave - 0.5f));
    });
}

void MixDrum(Samples samples, float start, char stroke) {
    Sine skin;
    Noise noise;
    Filter rim(2600, 2);
    if (stroke == 'D') {
        Mix(samples, start, 0.5f,
            [&](float t) { return 0.3f * skin(72 + 60 * std::exp(-30 * t)) * Envelope(t, 0.004f, 0.08f); });
    } else if (stroke != '.') {
        const float gain = stroke == 't' ? 0.25f : 0.1f;
        Mix(samples, start, 0.15f,
            [&](float t) { return gain * (rim.BandPass(noise()) + 0.3f * skin(520)) * Envelope(t, 0.001f, 0.02f); });
    }
}

void Compose(Samples samples) {
    for (int bar = 0; bar < kBars; ++bar) MixDrone(samples, bar * kBar, Pitch(kBassOfBar[bar]) / 2);
    for (size_t step = 0; step < kMelody.size(); ++step) {
        MixDrum(samples, step * kStep, kRhythm[step % kStepsPerBar]);
        if (kMelody[step] == '.') continue;
        MixLute(samples, step * kStep, Pitch(kMelody[step]) * 2, 0.9f);
        // A quiet echo, one and a half steps or 0.56 s later.
        MixLute(samples, (step + 1.5f) * kStep, Pitch(kMelody[step]) * 2, 0.2f);
    }
    Normalise(samples, 0.3f);
}

}  // namespace

AudioClipPtr sounds::GarageMusic() {
    static const AudioClipPtr clip = std::make_shared<AudioClip>("garage music", kBars * kBar, Compose);
    return clip;
}
