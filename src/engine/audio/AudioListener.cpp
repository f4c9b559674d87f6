/*
 * Registers the listener with the mixer once, on creation.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Mixer.h"

void AudioListener::OnCreate() {
    Mixer::Get().Add(*this);
}
