#pragma once

#include "engine/audio/AudioClip.h"
#include "game/common/SingeltonBase.h"

class AudioSource;

/// Plays the game's fixed sounds at the player's effects volume.
class AudioManager : public SingeltonBase<AudioManager> {
public:
    std::vector<AudioClipPtr> carHitClips;
    Ref<AudioSource> tireBurstSource;
    Ref<AudioSource> buttonClickSource;
    Ref<AudioSource> rimGrindSource;  ///< loops
    Ref<AudioSource> carHitAudioSource;
    Ref<AudioSource> uiPanelOpenSource;

    void PlayUIPanelMovementSound();
    void PlayButtonClickSound();
    void PlayTireBurstSound();
    void PlayCarHitSound();
    void PlayRimGrindSound(bool on);

    /// False without a source. Without a progress record the source keeps its volume.
    static bool TrySetSFXVolume(AudioSource* source);

private:
    void OnEnable() override;
    void OnDisable() override;
};
