#include "content/sounds/EngineNotes.h"

#include "content/sounds/Synth.h"
#include "engine/core/RunLocal.h"

using namespace synth;

namespace {

struct Character {
    /// The strength of each firing in one cycle. Uneven pulses make an engine burble.
    std::vector<float> firings;
    float boom;  ///< Hz, the exhaust pipe's resonance
    float bark;  ///< Hz, the manifold's
    float rasp;  ///< how much of the gas's hiss is heard
};

Character CharacterOf(EngineLayout layout) {
    switch (layout) {
        case EngineLayout::InlineFour: return {{1, 0.8f, 0.92f, 0.72f}, 170, 720, 0.5f};
        case EngineLayout::InlineSix: return {{1, 0.86f, 0.95f, 0.8f, 0.97f, 0.84f}, 200, 880, 0.35f};
        case EngineLayout::V6: return {{1, 0.62f, 0.95f, 0.68f, 0.86f, 0.6f}, 150, 640, 0.4f};
        case EngineLayout::V8: return {{1, 0.45f, 0.95f, 0.9f, 0.4f, 1, 0.5f, 0.55f}, 105, 430, 0.35f};
        case EngineLayout::FlatSix: return {{1, 0.72f, 1, 0.7f, 0.9f, 0.75f}, 230, 1150, 0.6f};
        case EngineLayout::V12:
            return {{1, 0.7f, 0.95f, 0.75f, 1, 0.68f, 0.9f, 0.72f, 1, 0.7f, 0.92f, 0.76f}, 290, 1400, 0.3f};
        case EngineLayout::Diesel: return {{1, 0.78f, 0.9f, 0.7f, 0.95f, 0.8f}, 85, 1250, 0.9f};
    }
    return {};
}

/// The pressure at the exhaust valves: one puff a firing, each a little different.
std::vector<float> Puffs(const Character& engine, size_t length, int cycles, bool underLoad) {
    std::vector<float> pressure(length);
    Noise noise;
    const size_t count = cycles * engine.firings.size();
    const float spacing = length / kRate / count;
    for (size_t i = 0; i < count; ++i) {
        const float strength = engine.firings[i % engine.firings.size()] * (1 + (underLoad ? 0.1f : 0.25f) * noise());
        Mix(pressure, i * spacing, 2 * spacing, [&](float t) {
            return strength * Envelope(t / spacing, 0.08f, 0.3f) * (1 + 0.5f * engine.rasp * noise());
        });
    }
    return pressure;
}

void WriteNote(Samples samples, const Character& engine, int cycles, bool underLoad) {
    const std::vector<float> pressure = Puffs(engine, samples.size(), cycles, underLoad);
    Filter steady(35), boom(engine.boom, 2.2f), bark(engine.bark, 2.5f), muffler(underLoad ? 2600 : 850);
    // The first round only brings the filters to the state in which the loop ends.
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < samples.size(); ++i) {
            const float wave = steady.HighPass(pressure[i]);
            const float pipe = 0.6f * wave + 1.3f * boom.BandPass(wave) + bark.BandPass(wave);
            samples[i] = muffler.LowPass(std::tanh(pipe * (underLoad ? 2.6f : 1.2f)));
        }
    }
    Normalise(samples, underLoad ? 0.6f : 0.36f);
}

RunLocal<std::map<std::tuple<EngineLayout, float, bool>, AudioClipPtr>> notes;

}  // namespace

AudioClipPtr sounds::EngineNote(EngineLayout layout, float rpm, bool underLoad) {
    AudioClipPtr& note = (*notes)[{layout, rpm, underLoad}];
    if (!note) {
        // A four-stroke cycle takes two turns. A whole number of cycles, about a second of them, loops without a seam.
        const float cycleTime = 120.f / rpm;
        const int cycles = static_cast<int>(std::ceil(1.f / cycleTime));
        note = std::make_shared<AudioClip>("engine", cycles * cycleTime, [=](Samples samples) {
            WriteNote(samples, CharacterOf(layout), cycles, underLoad);
        });
    }
    return note;
}
