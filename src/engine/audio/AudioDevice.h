#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/math/Vector.h"

/// An OpenAL output and its voices. There is one at a time.
class AudioDevice {
public:
    using Receiver = std::function<void(std::span<const float>)>;

    struct Setting {
        float gain = 1.f;
        float pitch = 1.f;
        bool loop = false;
        Vec3 direction{0};  ///< from the listener, in its axes; zero for no direction
    };

    /// Null when there is no such device.
    static std::unique_ptr<AudioDevice> OpenSpeakers();
    static std::unique_ptr<AudioDevice> OpenLoopback(Receiver receiver);

    ~AudioDevice();

    /// Starts `clip` at `time` seconds on a new voice. Returns 0 when every voice is taken.
    unsigned Start(const AudioClipPtr& clip, float time, const Setting& setting);
    void Adjust(unsigned voice, const Setting& setting);

    /// Both give the voice back. Cutting a wave off would pop, so it is first turned down, or left to end.
    void FadeOut(unsigned voice);
    void LetFinish(unsigned voice);

    /// A voice that plays what is queued on it, at `rate` samples a second of mono. 0 when every voice is taken.
    unsigned StartStream(int rate);
    /// Queues samples after those already queued, and plays them if the voice ran dry.
    void Queue(unsigned voice, std::span<const float> samples);
    /// Samples queued that have not been played yet.
    std::size_t Unplayed(unsigned voice);
    void StopStream(unsigned voice);

    void Update(float dt);

private:
    struct Output;

    explicit AudioDevice(std::unique_ptr<Output> output);
    unsigned BufferOf(const AudioClipPtr& clip);
    void FreeUnused(float dt);

    std::unique_ptr<Output> output;
};
