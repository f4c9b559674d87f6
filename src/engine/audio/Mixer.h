#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/StreamedAudioSource.h"

class AudioDevice;
class AudioListener;

/// Keeps the time of everything that plays, and gives a voice of the device to whatever can be heard.
class Mixer {
public:
    float masterVolume = 1.f;
    std::array<float, static_cast<size_t>(AudioGroup::Count)> groupVolumes{1.f, 1.f, 1.f};

    static Mixer& Get();

    Mixer();
    ~Mixer();

    void Add(AudioSource& source);
    void Add(AudioListener& listener);
    void Add(StreamedAudioSource& stream);
    void Silence(AudioSource::Playback& playback);
    void Silence(StreamedAudioSource& stream);
    void UseDevice(std::unique_ptr<AudioDevice> next);
    void Update(float dt);

private:
    void UpdateEars(float dt);
    void Sound(AudioSource& source, float dt);
    void Advance(AudioSource& source, float dt);
    void Feed(StreamedAudioSource& stream, float dt);
    float GainOf(bool mute, float volume, AudioGroup group) const;

    std::unique_ptr<AudioDevice> device;
    std::vector<Ref<AudioSource>> sources;
    std::vector<Ref<AudioListener>> listeners;
    std::vector<Ref<StreamedAudioSource>> streams;
    std::vector<float> streamed;  ///< kept, so that feeding allocates nothing once warm
    Pose ears;
    Vec3 earVelocity{0};
    bool deaf = false;
};
