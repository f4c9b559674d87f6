#pragma once

#include "engine/audio/AudioSource.h"
#include "game/audio/SoundManager.h"

/// Loops a piece of music for as long as its scene lasts.
class SceneMusic : public Component {
public:
    AudioClipPtr clip;

private:
    void OnStart() override {
        if (auto* sound = SoundManager::Instance()) sound->PlayMusic(clip);
    }
    void OnDestroy() override {
        if (auto* sound = SoundManager::Instance(); sound && sound->musicSource) sound->musicSource->Stop();
    }
};
