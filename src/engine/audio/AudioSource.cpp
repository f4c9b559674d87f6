/*
 * Keeps the list of playbacks that the mixer gives voices to and advances. Starts go through
 * Begin, which also registers the source with the mixer.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Mixer.h"

void AudioSource::Play() {
    // The voice is released before its entry is erased, as the entry holds the handle to it.
    std::erase_if(playing, [](Playback& playback) {
        if (!playback.oneShot) Mixer::Get().Silence(playback);
        return !playback.oneShot;
    });
    Begin({.clip = clip});
}

void AudioSource::PlayOneShot(AudioClipPtr shot, float volumeScale) {
    Begin({.clip = std::move(shot), .oneShot = true, .volumeScale = volumeScale});
}

void AudioSource::Stop() {
    for (Playback& playback : playing) Mixer::Get().Silence(playback);
    playing.clear();
}

bool AudioSource::IsPlaying(const AudioClipPtr& sound) const {
    return std::ranges::any_of(playing, [&](const Playback& playback) { return playback.clip == sound; });
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Begin(Playback playback) {
    // When this refuses, Play has already ended the previous clip.
    if (!playback.clip || !IsEnabled() || !GetObject().IsActive()) return;
    playing.push_back(std::move(playback));
    Mixer::Get().Add(*this);
}
