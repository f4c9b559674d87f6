/*
 * Synthesises the sounds of cars and police from sines, noise and filters, with no recordings. A
 * clip is a loop or a one-shot whose function writes the samples, mostly through `Fill`, which
 * runs a wave over the whole buffer; thuds and bursts are layered by calling their helpers in
 * turn. Oscillators, noise and filters carry state from sample to sample, so they are created
 * outside the wave and captured by reference. Every public function keeps its clips in statics, so
 * later calls share them.
 */
#include "content/sounds/Sounds.h"
#include "content/sounds/Synth.h"

using namespace synth;

namespace sounds {
namespace {

// Sample count over rate gives the length in seconds, so a wave covers the buffer whatever its
// size.
void Fill(Samples samples, const std::function<float(float)>& wave) {
    Mix(samples, 0, samples.size() / kRate, wave);
}

/// A low knock whose pitch drops as it dies.
void MixThud(Samples samples, float frequency, float decay) {
    // The pitch starts at 2.5 times `frequency` and falls towards it: for 70 Hz, from 175 Hz to
    // about 109 Hz after 25 ms.
    Sine sine;
    Fill(samples,
         [&](float t) { return sine(frequency * (1 + 1.5f * std::exp(-40 * t))) * Envelope(t, 0.002f, decay); });
}

void MixBurst(Samples samples, float frequency, float q, float decay, float gain) {
    // The frequency doubles as the seed, so layers at different pitches don't repeat the same
    // noise, while each sounds the same on every run.
    Noise noise(static_cast<uint32_t>(frequency));
    Filter filter(frequency, q);
    Fill(samples, [&](float t) { return gain * filter.BandPass(noise()) * Envelope(t, 0.001f, decay); });
}

/// Panels buckling. A `severity` near 1 is deeper and longer, and scatters glass.
AudioClipPtr Impact(std::string name, float severity, uint32_t seed) {
    return OneShot(std::move(name), 0.35f + 0.8f * severity, 0.55f + 0.25f * severity, [=](Samples samples) {
        Noise noise(seed);
        MixThud(samples, 95 - 45 * severity, 0.04f + 0.07f * severity);
        MixBurst(samples, 1100, 0.6f, 0.025f + 0.09f * severity, 1.6f);
        // A `q` of 12 is narrow enough to make each burst ring like sheet metal instead of
        // hissing.
        for (float panel : {190.f, 330.f, 520.f, 870.f, 1500.f}) {
            MixBurst(samples, panel * (1 + 0.2f * noise()), 12, 0.05f + 0.1f * severity, 3.f);
        }
        // The square keeps glass out of small knocks: severity 0.15 gives 0.9, cut to 0 shards,
        // 0.35 gives 4, 0.6 gives 14 and 1 gives 40.
        const int shards = static_cast<int>(40 * severity * severity);
        for (int i = 0; i < shards; ++i) {
            // Shards are strewn over a time that grows with severity, and later ones are quieter:
            // one at 0.5 s has a gain of 0.044 against 0.12 at the start.
            const float start = 0.03f + 0.6f * severity * std::abs(noise());
            MixChime(samples, start, 3600 + 1300 * noise(), 0.014f, 0.12f * std::exp(-2 * start));
        }
    });
}

/// The blare of a horn loudspeaker.
float Loudhailer(Sine& sine, Filter& horn, float frequency) {
    // The 0.5 makes the clipping lopsided, which adds even harmonics. The band-pass then removes
    // the constant offset that this leaves.
    return horn.BandPass(std::tanh(3.f * sine(frequency) + 0.5f));
}

}  // namespace

AudioClipPtr SkidAsphalt() {
    static const AudioClipPtr clip = Loop("skid on asphalt", 2.5f, 0.55f, [](Samples samples) {
        Noise noise;
        Filter wander(9), flutter(70), scrub(1700, 1.2f), rumble(240);
        Sine first, second, third;
        Fill(samples, [&](float) {
            // Noise below 9 Hz lets the pitch drift, while the 70 Hz `shake` roughens pitch and
            // loudness together. The upper partials, at 1.31 and 2.03, are off the whole multiples
            // and so sound harsh.
            const float pitch = 860 * (1 + 2.2f * wander.LowPass(noise()));
            const float shake = flutter.LowPass(noise());
            const float squeal =
                first(pitch * (1 + shake)) + 0.5f * second(pitch * 1.31f) + 0.25f * third(pitch * 2.03f);
            return squeal * (0.5f + 3 * shake) + 0.9f * scrub.BandPass(noise()) + 1.6f * rumble.LowPass(noise());
        });
    });
    return clip;
}

AudioClipPtr SkidSand() {
    static const AudioClipPtr clip = Loop("skid on sand", 2.f, 0.5f, [](Samples samples) {
        Noise noise;
        Filter rush(520), grit(2800, 1.5f);
        Fill(samples, [&](float) {
            // Now and then a sample passes 0.99 and a second draw sets the size of a click, which
            // the `grit` filter turns into a flying stone.
            const float stone = noise() > 0.99f ? 3 * noise() : 0.f;
            return rush.LowPass(noise()) + 0.4f * grit.BandPass(stone + 0.2f * noise());
        });
    });
    return clip;
}

AudioClipPtr TyreSqueal() {
    static const AudioClipPtr clip = Loop("tyre squeal", 3.f, 0.5f, [](Samples samples) {
        Noise noise(7);
        Filter wander(4), flutter(30), hiss(3200, 2.f);
        Sine first, second;
        Fill(samples, [&](float) {
            const float pitch = 1150 * (1 + 1.6f * wander.LowPass(noise()));
            const float shake = flutter.LowPass(noise());
            // Partials a plain 1 to 1.5 apart and a gentler shake make this purer than the skid on
            // asphalt.
            return (first(pitch * (1 + 0.6f * shake)) + 0.35f * second(pitch * 1.5f)) * (0.7f + 2 * shake) +
                   0.25f * hiss.BandPass(noise());
        });
    });
    return clip;
}

AudioClipPtr RimGrind() {
    static const AudioClipPtr clip = Loop("rim grind", 2.f, 0.4f, [](Samples samples) {
        Noise noise;
        Filter low(640, 6), middle(2150, 22), high(3900, 28);
        Fill(samples, [&](float t) {
            // The scrape pulses 17 times a second, 34 whole pulses in 2 s. All three filters get
            // the same scrape, so they sound as one piece of metal.
            const float scrape = noise() * (1 + 0.6f * std::sin(kTurn * 17 * t));
            return low.BandPass(scrape) + 1.4f * middle.BandPass(scrape) + high.BandPass(scrape);
        });
    });
    return clip;
}

AudioClipPtr Nitro() {
    static const AudioClipPtr clip = Loop("nitro", 1.5f, 0.7f, [](Samples samples) {
        Noise noise;
        Filter roar(170, 1.2f), jet(1900, 0.9f);
        Fill(samples, [&](float) { return 3 * roar.LowPass(noise()) + 0.7f * jet.BandPass(noise()); });
    });
    return clip;
}

AudioClipPtr TurboSpool() {
    static const AudioClipPtr clip = Loop("turbo spool", 1.f, 0.2f, [](Samples samples) {
        Noise noise;
        Filter air(2600, 5);
        Fill(samples, [&](float t) { return 0.25f * std::sin(kTurn * 2600 * t) + air.BandPass(noise()); });
    });
    return clip;
}

AudioClipPtr Siren() {
    static const AudioClipPtr clip = Loop("siren", 3.f, 0.5f, [](Samples samples) {
        Sine sine;
        Filter horn(1300, 0.9f);
        // The pitch goes from 650 Hz up to 1350 Hz at 1.5 s and back by 3 s, the clip's length, so
        // the end meets the start.
        Fill(samples, [&](float t) { return Loudhailer(sine, horn, 1000 - 350 * std::cos(kTurn * t / 3)); });
    });
    return clip;
}

AudioClipPtr StopOrderTone() {
    static const AudioClipPtr clip = OneShot("stop order", 1.2f, 0.6f, [](Samples samples) {
        Sine low, high;
        Filter lowHorn(900, 1.2f), highHorn(1400, 1.2f);
        Fill(samples, [&](float t) {
            // Splits the tone into two blasts: silent from 0.25 to 0.35 s, with ramps of about 17
            // ms on either side that prevent clicks.
            const float gap = std::clamp(60 * std::abs(t - 0.3f) - 3.f, 0.f, 1.f);
            return gap * (Loudhailer(low, lowHorn, 233) + Loudhailer(high, highHorn, 311));
        });
    });
    return clip;
}

AudioClipPtr PoliceWarningTone() {
    static const AudioClipPtr clip = OneShot("police warning", 0.9f, 0.6f, [](Samples samples) {
        Sine sine;
        Filter horn(1300, 0.9f);
        // Each sweep climbs from 450 Hz to about 1458 Hz in 0.42 s and drops back at once; 0.9 s
        // holds two and the start of a third.
        Fill(samples, [&](float t) { return Loudhailer(sine, horn, 450 + 2400 * std::fmod(t, 0.42f)); });
    });
    return clip;
}

AudioClipPtr BlowOff() {
    static const AudioClipPtr clip = OneShot("blow-off", 0.55f, 0.45f, [](Samples samples) {
        Noise noise;
        Filter valve(4000);
        Fill(samples, [&](float t) {
            // Retuned at every sample, from 4400 Hz down to 2200 Hz at 0.55 s. A clip of 1.1 s or
            // more would take the frequency to zero.
            valve.Tune(4400 - 4000 * t, 2.5f);
            return valve.BandPass(noise()) * (1 + 0.6f * std::sin(kTurn * 24 * t)) * Envelope(t, 0.01f, 0.14f);
        });
    });
    return clip;
}

AudioClipPtr Backfire() {
    static const AudioClipPtr clip = OneShot("backfire", 0.22f, 0.8f, [](Samples samples) {
        MixThud(samples, 130, 0.03f);
        MixBurst(samples, 1500, 0.5f, 0.018f, 2.5f);
    });
    return clip;
}

AudioClipPtr TireBurst() {
    static const AudioClipPtr clip = OneShot("tyre burst", 0.9f, 0.8f, [](Samples samples) {
        MixThud(samples, 70, 0.07f);
        MixBurst(samples, 900, 0.4f, 0.035f, 3.f);
        // The hiss of escaping air: faint, but with seven times the decay of the bang before it.
        MixBurst(samples, 4800, 0.9f, 0.25f, 0.35f);
    });
    return clip;
}

AudioClipPtr LightHit() {
    static const AudioClipPtr clip = Impact("light hit", 0.15f, 1);
    return clip;
}

AudioClipPtr HeavyHit() {
    static const AudioClipPtr clip = Impact("heavy hit", 1.f, 2);
    return clip;
}

AudioClipPtr Crash() {
    static const AudioClipPtr clip = Impact("crash", 0.6f, 3);
    return clip;
}

// Ordered from weakest to strongest, at severities 0.15, 0.35 and 0.6. The vector is new at each
// call, but the clips in it are shared.
std::vector<AudioClipPtr> CarHits() {
    static const AudioClipPtr knock = Impact("knock", 0.35f, 4);
    return {LightHit(), knock, Crash()};
}

}  // namespace sounds
