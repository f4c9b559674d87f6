/*
 * Makes the sounds of menus and score events, mostly from two recipes: a sweep of filtered noise
 * and a run of chimes. The others mix their layers by hand. Each public function builds its clip
 * on the first call and returns the same one afterwards.
 */
#include "content/sounds/Sounds.h"
#include "content/sounds/Synth.h"

using namespace synth;

namespace sounds {
namespace {

/// Rushing air whose pitch sweeps from one frequency to another as it swells and dies.
AudioClipPtr Whoosh(std::string name, float length, float peak, float from, float to) {
    return OneShot(std::move(name), length, peak, [=](Samples samples) {
        Noise noise;
        Filter filter(from);
        Mix(samples, 0, length, [&](float t) {
            const float progress = t / length;
            // Moves by equal ratios, as the ear hears pitch, so both frequencies must be above
            // zero. From 500 to 2200 Hz, the halfway point is about 1049 Hz.
            filter.Tune(from * std::pow(to / from, progress), 1.8f);
            // The power brings the loudest moment forward to about a third of the way, so the
            // sound rushes in and trails off.
            const float swell = std::sin(kTurn / 2 * std::pow(progress, 0.6f));
            return filter.BandPass(noise()) * swell * swell;
        });
    });
}

AudioClipPtr Arpeggio(std::string name, std::vector<float> notes, float spacing, float decay) {
    // Leaves the last note its own spacing and four decays to die away: four notes 0.06 s apart
    // with a decay of 0.13 s take 0.76 s.
    const float length = notes.size() * spacing + 4 * decay;
    return OneShot(std::move(name), length, 0.4f, [=](Samples samples) {
        for (size_t i = 0; i < notes.size(); ++i) MixChime(samples, i * spacing, notes[i], decay);
    });
}

}  // namespace

AudioClipPtr Click() {
    static const AudioClipPtr clip = OneShot("click", 0.07f, 0.3f, [](Samples samples) {
        // Both chimes start together: the high one gives the tick, and the lower, longer one some
        // body.
        MixChime(samples, 0, 1250, 0.008f);
        MixChime(samples, 0, 420, 0.014f, 0.7f);
    });
    return clip;
}

AudioClipPtr PanelMove() {
    static const AudioClipPtr clip = Whoosh("panel move", 0.26f, 0.2f, 500, 2200);
    return clip;
}

AudioClipPtr NearMiss() {
    static const AudioClipPtr clip = Whoosh("near miss", 0.5f, 0.6f, 2400, 280);
    return clip;
}

AudioClipPtr Beep() {
    // Two equal notes, so it is heard as a double beep and not as a tune.
    static const AudioClipPtr clip = Arpeggio("beep", {1047, 1047}, 0.16f, 0.05f);
    return clip;
}

AudioClipPtr MultiplierStep() {
    static const AudioClipPtr clip = Arpeggio("multiplier step", {659, 988}, 0.07f, 0.09f);
    return clip;
}

AudioClipPtr Bonus() {
    static const AudioClipPtr clip = Arpeggio("bonus", {784, 988, 1175, 1568}, 0.06f, 0.13f);
    return clip;
}

AudioClipPtr ComboMilestone() {
    static const AudioClipPtr clip = Arpeggio("combo milestone", {392, 523, 659, 784, 1047, 1319}, 0.055f, 0.22f);
    return clip;
}

AudioClipPtr PopAccent() {
    // A bright stab over the burst, so that a pop reads as a score.
    static const AudioClipPtr clip = Arpeggio("pop accent", {880, 1319}, 0.03f, 0.07f);
    return clip;
}

AudioClipPtr DamageTick() {
    static const AudioClipPtr clip = OneShot("damage tick", 0.05f, 0.12f, [](Samples samples) {
        Noise noise;
        Filter filter(2600, 1.2f);
        Mix(samples, 0, 0.05f, [&](float t) { return filter.BandPass(noise()) * Envelope(t, 0.002f, 0.008f); });
    });
    return clip;
}

AudioClipPtr Refuel() {
    static const AudioClipPtr clip = OneShot("refuel", 1.2f, 0.4f, [](Samples samples) {
        constexpr int kBubbles = 11;
        Noise noise;
        for (int i = 0; i < kBubbles; ++i) {
            // Bubbles start higher as the tank fills, from around 170 Hz to 390 Hz, with noise to
            // keep the steps uneven.
            const float pitch = 170 + 22 * i + 30 * noise();
            Sine sine;
            Mix(samples, 0.07f * i, 0.16f,
                [&](float t) { return sine(pitch * (1 + 9 * t)) * Envelope(t, 0.006f, 0.025f); });
        }
        // Comes in as the last bubble, which runs from 0.70 to 0.86 s, ends.
        MixChime(samples, 0.85f, 1319, 0.08f, 0.6f);
    });
    return clip;
}

}  // namespace sounds
