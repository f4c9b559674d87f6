#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"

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
    void Silence(AudioSource::Playback& playback);
    void UseDevice(std::unique_ptr<AudioDevice> next);
    void Update(float dt);

private:
    void UpdateEars(float dt);
    void Sound(AudioSource& source, float dt);
    void Advance(AudioSource& source, float dt);
    float GainOf(const AudioSource& source) const;

    std::unique_ptr<AudioDevice> device;
    std::vector<Ref<AudioSource>> sources;
    std::vector<Ref<AudioListener>> listeners;
    Pose ears;
    Vec3 earVelocity{0};
    bool deaf = false;
};
