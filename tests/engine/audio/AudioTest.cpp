/*
 * Tests playback with and without something to record it, and the sounds the game generates. The
 * fixture sets up one listener and one source with a plain tone; most tests change a setting, let
 * it take effect and compare the recorded loudness with an earlier one, so they rest on ratios
 * more than on absolute levels. The last two look at the game's own clips instead.
 */
#include "content/sounds/EngineNotes.h"
#include "content/sounds/Sounds.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Time.h"
#include "engine/text/Language.h"
#include "support/AudioRecorder.h"
#include "support/EngineTest.h"

namespace {

class Audio : public EngineTest {
protected:
    // The tone makes 400 whole cycles over its one second whatever the number of samples, so it is
    // heard at 400 Hz and loops without a jump. The members below are initialized before this body
    // runs, so the source already exists.
    Audio() {
        source.clip = std::make_shared<AudioClip>("tone", 1.f, [](std::span<float> samples) {
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = 0.5f * std::sin(6.2831853 * 400 * i / samples.size());
        });
    }

    /// How loud it is once a change has taken effect.
    float Listen(AudioRecorder& recorder) {
        // What sounds during the first 0.1 s is thrown away, so that only the 0.3 s after the
        // change are measured.
        RunFor(0.1);
        recorder.Clear();
        RunFor(0.3);
        return recorder.Loudness();
    }

    AudioListener& listener = scene::NewObject("ears").Add<AudioListener>();
    AudioSource& source = scene::NewObject("speaker").Add<AudioSource>();
};

TEST_F(Audio, WithoutADeviceAClipStillLastsItsLengthAtItsPitch) {
    // Game time stands still, yet the clip must run out all the same.
    Time::SetScale(0);
    source.pitch = 2;
    source.Play();
    // At pitch 2 the one-second clip lasts 0.5 s: it still plays after 0.4 s and has ended after
    // 0.6 s.
    RunFor(0.4);
    EXPECT_TRUE(source.IsPlaying());
    RunFor(0.2);
    EXPECT_FALSE(source.IsPlaying());

    source.loop = true;
    source.Play();
    RunFor(2);
    EXPECT_TRUE(source.IsPlaying());
    // Even a looping source stops once its object is inactive.
    source.GetObject().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(Audio, PitchVolumesAndTheListenerShapeWhatIsHeard) {
    AudioRecorder recorder;
    source.loop = true;
    source.pitch = 1.5f;
    source.group = AudioGroup::Music;
    source.Play();
    const float full = Listen(recorder);
    // 400 Hz at a pitch of 1.5 gives 600 Hz.
    EXPECT_NEAR(recorder.Pitch(300, 800), 600, 5);

    // Silencing another group must leave this source alone. Its own group and the master multiply:
    // 0.5 * 0.5 leaves a quarter of the full loudness.
    audio::SetGroupVolume(AudioGroup::Voice, 0);
    audio::SetGroupVolume(AudioGroup::Music, 0.5f);
    audio::SetMasterVolume(0.5f);
    EXPECT_NEAR(Listen(recorder) / full, 0.25f, 0.02f);

    listener.SetEnabled(false);
    EXPECT_LT(Listen(recorder), 1e-4f);
    listener.SetEnabled(true);
    EXPECT_GT(Listen(recorder), 0.01f);
    // Comes last, since the source may not be used once its object is destroyed.
    source.GetObject().Destroy();
    EXPECT_LT(Listen(recorder), 1e-4f);
}

TEST_F(Audio, ASpatialSourceComesFromItsSideAndFadesWithDistance) {
    AudioRecorder recorder;
    source.loop = source.spatial = true;
    source.Play();
    // Turned by 90 degrees, the listener has the source at negative z on its right.
    listener.GetObject().SetAngles({0, 90, 0});
    source.GetObject().SetPosition({0, 0, -5});
    const float near = Listen(recorder);
    EXPECT_GT(recorder.Loudness(AudioRecorder::Ear::Right), 2 * recorder.Loudness(AudioRecorder::Ear::Left));

    source.GetObject().SetPosition({0, 0, -50});
    // Loudness falls with the inverse of distance: ten times as far leaves a tenth.
    EXPECT_NEAR(Listen(recorder) / near, 0.1f, 0.01f);
}

TEST_F(Audio, OneShotsOverlapWithoutClipping) {
    AudioRecorder recorder;
    source.PlayOneShot(source.clip);
    const float one = Listen(recorder);
    // Twelve tones with a peak of 0.5 would add up to 6 if simply summed, so the mix has to hold
    // the peak down while still growing louder than one shot.
    for (int i = 0; i < 12; ++i) source.PlayOneShot(source.clip);
    EXPECT_GT(Listen(recorder), 1.5f * one);
    EXPECT_LE(recorder.Peak(), 1.001f);
}

TEST_F(Audio, NoSoundOfTheGameClipsOrJumpsAtItsEnds) {
    using namespace sounds;
    for (const AudioClipPtr& clip : {Click(),
                                     PanelMove(),
                                     Beep(),
                                     Refuel(),
                                     NearMiss(),
                                     MultiplierStep(),
                                     Bonus(),
                                     ComboMilestone(),
                                     SkidAsphalt(),
                                     SkidSand(),
                                     RimGrind(),
                                     Nitro(),
                                     TurboSpool(),
                                     Siren(),
                                     GarageMusic(),
                                     BlowOff(),
                                     Backfire(),
                                     TireBurst(),
                                     LightHit(),
                                     HeavyHit(),
                                     Crash(),
                                     StopOrder(),
                                     PoliceWarning(),
                                     StopOrderTone(),
                                     PoliceWarningTone(),
                                     EngineNote(EngineLayout::V8, 1400, true),
                                     EngineNote(EngineLayout::V12, 6000, false)}) {
        const std::span<const float> samples = clip->Samples();
        float peak = 0;
        double roughness = 0;
        // Starts at the second sample because each step looks back at the one before.
        for (const float* at = samples.data() + 1; at != samples.data() + samples.size(); ++at) {
            peak = std::abs(*at) <= peak ? peak : std::abs(*at);
            // Adds up to the average step between neighbouring samples.
            roughness += std::abs(at[0] - at[-1]) / samples.size();
        }
        EXPECT_THAT(peak, testing::AllOf(testing::Gt(0.1f), testing::Lt(0.9f))) << clip->Name();
        // Going from the last sample back to the first may be at most eight average steps: with an
        // average of 0.01, a jump of 0.08 still passes. Noisy clips are thus allowed more than
        // smooth ones.
        EXPECT_LE(std::abs(samples.front() - samples.back()), 8 * roughness) << clip->Name();
    }
}

// A missing synthesiser would leave the short blares in their place.
TEST_F(Audio, TheLoudhailerSpeaksInThePlayersLanguage) {
    std::map<std::string, AudioClipPtr> orders;
    for (const char* code : {"en", "ar"}) {
        language::Select(code);
        // Asked for after each change of language, since the clip depends on the one selected at
        // the time.
        orders[code] = sounds::StopOrder();
        EXPECT_GT(orders[code]->Length(), 1.5f) << code;
        // Asking again in the same language must return the same clip, not a new one.
        EXPECT_EQ(sounds::StopOrder(), orders[code]) << code;
    }
    EXPECT_NE(orders["en"], orders["ar"]);
    // Puts English back, so that the selection does not carry over into later tests.
    language::Select("en");
}

}  // namespace
