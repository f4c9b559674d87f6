#pragma once

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

/// Plays clips, in real time whatever the time scale. Its fields may be changed while it plays; disabling it stops it.
class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float volume = 1.f;  ///< 0 to 1
    float pitch = 1.f;   ///< playback speed
    bool loop = false;
    bool playOnEnable = false;
    bool mute = false;
    AudioGroup group = AudioGroup::Effects;

    /// Heard from the object's place; otherwise the same everywhere.
    bool spatial = false;
    float minDistance = 5.f;    ///< m, within which it is at full volume
    float maxDistance = 500.f;  ///< m, at which it has faded out
    float doppler = 0.f;        ///< 1 is true to life

    /// Plays `clip` from its start.
    void Play();

    /// Plays a clip once, on top of whatever is playing.
    void PlayOneShot(AudioClipPtr shot, float volumeScale = 1.f);

    /// Stops the one-shots too.
    void Stop();
    bool IsPlaying() const { return !playing.empty(); }

    /// Whether `sound` is playing here, as the clip or as a one-shot.
    bool IsPlaying(const AudioClipPtr& sound) const;

    int Priority() const override { return kEnginePriority; }

private:
    friend class Mixer;

    struct Playback {
        AudioClipPtr clip;
        bool oneShot = false;
        float volumeScale = 1.f;
        float time = 0.f;    ///< s into the clip
        unsigned voice = 0;  ///< the device's; 0 while inaudible
    };

    void OnEnable() override;
    void OnDisable() override;
    void Begin(Playback playback);

    std::vector<Playback> playing;
    Vec3 lastPosition{0};
    bool mixed = false;
};
