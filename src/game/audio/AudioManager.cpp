/*
 * Plays each fixed sound through its own source field, after TrySetSFXVolume has copied the
 * player's effects volume onto it. The volume is read at each call, so a changed setting is heard
 * with the next sound. Tire bursts also arrive through an event while the component is enabled.
 */
#include "game/audio/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "game/common/EventHandler.h"
#include "game/playerdata/DataHandler.h"

void AudioManager::PlayUIPanelMovementSound() {
    if (TrySetSFXVolume(uiPanelOpenSource)) uiPanelOpenSource->Play();
}

void AudioManager::PlayButtonClickSound() {
    if (TrySetSFXVolume(buttonClickSource)) buttonClickSource->Play();
}

void AudioManager::PlayTireBurstSound() {
    if (TrySetSFXVolume(tireBurstSource)) tireBurstSource->Play();
}

void AudioManager::PlayCarHitSound() {
    // An empty list has no index to draw, so it is turned away before the pick.
    if (!TrySetSFXVolume(carHitAudioSource) || carHitClips.empty()) return;
    carHitAudioSource->clip = carHitClips[Random::Shared().Range(0, static_cast<int>(carHitClips.size()))];
    carHitAudioSource->Play();
}

void AudioManager::PlayRimGrindSound(bool on) {
    // Acts on a change alone, so repeated calls with the same value do not restart the loop.
    if (!TrySetSFXVolume(rimGrindSource) || on == rimGrindSource->IsPlaying()) return;
    on ? rimGrindSource->Play() : rimGrindSource->Stop();
}

bool AudioManager::TrySetSFXVolume(AudioSource* source) {
    if (!source) return false;
    if (const auto store = DataHandler::TryGetExisting()) source->volume = store->inGameData->playerData.sfx;
    return true;
}

void AudioManager::OnEnable() {
    EventHandler::OnTirePop.Add(*this, &AudioManager::PlayTireBurstSound);
}

void AudioManager::OnDisable() {
    EventHandler::OnTirePop.Remove(*this);
}
