/*
 * Keeps the music and effects volumes and pushes them to two sources and to the master volume. The
 * first instance created survives scene changes, and a later one destroys its own object. OnStart
 * feeds the stored volumes through the public setters, so clamping and the mute rule apply to them
 * as well.
 */
#include "game/audio/SoundManager.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "game/playerdata/DataHandler.h"

namespace {

constexpr float kSilent = 0.001f;

Ref<SoundManager> instance;

}  // namespace

SoundManager* SoundManager::Instance() {
    return instance;
}

void SoundManager::SetMusicVolume(float volume) {
    musicVolume = std::clamp(volume, 0.f, 1.f);
    ApplyMusicVolume();
    ApplyMasterMute();
}

void SoundManager::SetSfxVolume(float volume) {
    sfxVolume = std::clamp(volume, 0.f, 1.f);
    ApplySfxVolume();
    ApplyMasterMute();
}

void SoundManager::PlaySfx(AudioClipPtr clip, float pitch) {
    if (!clip || !sfxSource) return;
    // The pitch belongs to the shared source, so each call sets it; otherwise the previous
    // caller's would remain.
    sfxSource->pitch = pitch;
    sfxSource->PlayOneShot(std::move(clip));
}

void SoundManager::PlayMusic(AudioClipPtr clip, bool loop) {
    if (!clip || !musicSource) return;
    musicSource->loop = loop;
    musicSource->clip = std::move(clip);
    musicSource->Play();
}

void SoundManager::ApplyMusicVolume() {
    if (musicSource) musicSource->volume = musicVolume;
}

void SoundManager::ApplySfxVolume() {
    if (sfxSource) sfxSource->volume = sfxVolume;
}

void SoundManager::ApplyMasterMute() {
    // Music at 0 with effects at 0.5 keeps the master at 1; it drops to 0 once both are at or
    // below the threshold.
    audio::SetMasterVolume(musicVolume <= kSilent && sfxVolume <= kSilent ? 0.f : 1.f);
}

void SoundManager::OnCreate() {
    if (instance) return GetObject().Destroy();
    instance = this;
    GetObject().KeepAcrossScenes();
}

void SoundManager::OnStart() {
    const auto store = DataHandler::Instance();
    if (!store) return;
    SetMusicVolume(store->inGameData->playerData.music);
    SetSfxVolume(store->inGameData->playerData.sfx);
}
