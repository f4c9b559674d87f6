/*
 * Turns text into a clip that sounds like a horn speaker. The two police calls go through
 * SpokenOrTone, which looks up their text in the selected language, has Spoken make the clip and
 * keeps it, or keeps the tone when there is no speech. Spoken gets its samples from Speak, where
 * eSpeak hands over its output through the Collect callback and the shared `speech` pointer. Band
 * limiting and clipping wait until the clip's samples are first asked for.
 */
#include <map>
#include <mutex>

#include <espeak-ng/speak_lib.h>

#include "content/sounds/Sounds.h"
#include "content/sounds/Synth.h"
#include "engine/math/Scalar.h"
#include "engine/text/Language.h"
#include "engine/text/StringTables.h"

using namespace synth;

namespace sounds {
namespace {

constexpr float kPeak = 0.7f;
constexpr float kLowCut = 450.f;    ///< Hz: a horn speaker gives no body
constexpr float kHighCut = 3200.f;  ///< Hz
constexpr float kDrive = 2.5f;      ///< of the soft clipping
constexpr float kTail = 0.15f;      ///< s of silence after the words

// Where Collect writes. Set only while Speak runs, as it points at a local vector there.
std::vector<short>* speech = nullptr;

// eSpeak passes a null wave to mark the end. Returning 0 tells it to go on.
int Collect(short* wave, int count, espeak_EVENT*) {
    if (wave && speech) speech->insert(speech->end(), wave, wave + count);
    return 0;
}

/// The synthesiser's rate, or 0 where it cannot start.
int SpeechRate() {
    // Runs once, and a failure is remembered as well, so a missing synthesiser is not tried again
    // on each call.
    static const int rate = [] {
        const int found = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (found <= 0) return 0;
        espeak_SetSynthCallback(Collect);
        return found;
    }();
    return rate;
}

std::vector<float> Speak(const std::string& text, const std::string& language) {
    const int rate = SpeechRate();
    if (rate <= 0 || text.empty()) return {};
    std::vector<short> pcm;
    speech = &pcm;
    const bool voiced = espeak_SetVoiceByName(language == "ar" ? "ar" : "en") == EE_OK;
    espeak_SetParameter(espeakRATE, 150, 0);
    const bool spoken = voiced && espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                                               nullptr, nullptr) == EE_OK;
    // Waits for the last of the output before `speech` is cleared and `pcm` can go out of scope.
    espeak_Synchronize();
    speech = nullptr;
    if (!spoken) return {};

    // To the game's rate, linearly: the horn's narrow band hides what that loses.
    const double step = static_cast<double>(rate) / kRate;
    // From 22050 Hz to 32000 the step is about 0.689, so 22050 samples become 32000. Rounding the
    // size down keeps `index` inside `pcm`, and the last sample stands in for its missing
    // neighbour.
    std::vector<float> samples(static_cast<size_t>(pcm.size() / step));
    for (size_t i = 0; i < samples.size(); ++i) {
        const double at = i * step;
        const size_t index = static_cast<size_t>(at);
        const float next = index + 1 < pcm.size() ? pcm[index + 1] : pcm[index];
        samples[i] = math::Lerp(pcm[index], next, static_cast<float>(at - index)) / 32768.f;
    }
    return samples;
}

// The lock is held through the synthesis, so a second caller waits for the clip instead of making
// its own. The language is part of the key, so switching it gives a new clip. A tone is kept like
// speech, and that pair is not tried again.
AudioClipPtr SpokenOrTone(const std::string& key, AudioClipPtr (*tone)()) {
    static std::mutex guard;
    static std::map<std::string, AudioClipPtr> clips;
    const std::string& language = language::Selected();
    std::lock_guard lock(guard);
    AudioClipPtr& clip = clips[key + "/" + language];
    if (clip) return clip;
    const std::string* text = strings::Find(key);
    clip = text ? Spoken(key, *text, language) : nullptr;
    if (!clip) clip = tone();
    return clip;
}

}  // namespace

AudioClipPtr Spoken(const std::string& name, const std::string& text, const std::string& language) {
    std::vector<float> voice = Speak(text, language);
    if (voice.empty()) return nullptr;
    const float length = voice.size() / kRate + kTail;
    return OneShot(name, length, kPeak, [voice = std::move(voice)](Samples samples) {
        Filter lowCut(kLowCut), highCut(kHighCut);
        for (size_t i = 0; i < voice.size() && i < samples.size(); ++i) {
            const float band = highCut.LowPass(lowCut.HighPass(voice[i]));
            // The tanh keeps loud parts within -1..1: a band value of 0.1 is driven to 1 and comes
            // out at 0.76. OneShot then scales the result to kPeak.
            samples[i] = std::tanh(kDrive * 4.f * band);
        }
    });
}

AudioClipPtr StopOrder() {
    return SpokenOrTone("roleplay.stop_order", StopOrderTone);
}

AudioClipPtr PoliceWarning() {
    return SpokenOrTone("roleplay.warning", PoliceWarningTone);
}

}  // namespace sounds
