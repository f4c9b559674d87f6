/*
 * Forwards volume, loopback and update calls to the one Mixer, clamping volumes to 0..1.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/scene/Time.h"

namespace audio {

void SetMasterVolume(float volume) {
    Mixer::Get().masterVolume = std::clamp(volume, 0.f, 1.f);
}

float MasterVolume() {
    return Mixer::Get().masterVolume;
}

void SetGroupVolume(AudioGroup group, float volume) {
    Mixer::Get().groupVolumes[static_cast<size_t>(group)] = std::clamp(volume, 0.f, 1.f);
}

float GroupVolume(AudioGroup group) {
    return Mixer::Get().groupVolumes[static_cast<size_t>(group)];
}

// -20 dB gives 0.1. The formula alone never reaches zero, so the floor makes true silence.
float FromDecibels(float decibels) {
    constexpr float kSilence = -80.f;
    return decibels <= kSilence ? 0.f : std::pow(10.f, decibels / 20.f);
}

void Loopback(std::function<void(std::span<const float>)> receiver) {
    // Lets go of the current device before the next is opened, as there may be only one at a time.
    Mixer::Get().UseDevice(nullptr);
    Mixer::Get().UseDevice(AudioDevice::OpenLoopback(std::move(receiver)));
}

void Update() {
    Mixer::Get().Update(Time::UnscaledDelta());
}

}  // namespace audio
