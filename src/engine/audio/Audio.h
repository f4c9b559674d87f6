#pragma once

#include <functional>
#include <span>

/// Sources that share one volume control.
enum class AudioGroup { Effects, Music, Voice, Count };

/// The mixer. Without a sound device, and in a headless run, nothing is heard but sources still start and end.
namespace audio {

constexpr int kOutputRate = 44100;

/// 0 to 1, over everything.
void SetMasterVolume(float volume);
float MasterVolume();

/// 0 to 1.
void SetGroupVolume(AudioGroup group, float volume);
float GroupVolume(AudioGroup group);

/// 0 dB is full volume; -80 dB and below is silence.
float FromDecibels(float decibels);

/// Mixes in step with the frames, and hands each frame's interleaved stereo samples to `receiver` in place of the
/// sound device.
void Loopback(std::function<void(std::span<const float>)> receiver);

/// Brings the output up to date with the sources and the listener. The application calls it once a frame.
void Update();

}  // namespace audio
