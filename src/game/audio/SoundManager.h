#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

class AudioSource;

/// Owns the music and effects volumes, and plays the music and the interface's sounds. There is one for the whole
/// run. It reads the volumes from the progress record once, so it must not start before the player has signed in.
class SoundManager : public Component {
public:
    Ref<AudioSource> musicSource;
    Ref<AudioSource> sfxSource;

    static SoundManager* Instance();

    float MusicVolume() const { return musicVolume; }
    float SfxVolume() const { return sfxVolume; }
    void SetMusicVolume(float volume);
    void SetSfxVolume(float volume);

    void PlaySfx(AudioClipPtr clip, float pitch = 1.f);
    void PlayMusic(AudioClipPtr clip, bool loop = true);

    void ApplyMusicVolume();
    void ApplySfxVolume();

    /// Silences everything, engines included, while both volumes are at zero.
    void ApplyMasterMute();

private:
    void OnCreate() override;
    void OnStart() override;

    float musicVolume = 1.f;
    float sfxVolume = 1.f;
};
