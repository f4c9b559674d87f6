#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

/// A mono sound. Its samples are made when they are first heard, so a silent run never pays for them.
class AudioClip {
public:
    static constexpr int kSampleRate = 32000;

    /// Writes the sound, within -1..1, into silence of the clip's length.
    using Generator = std::function<void(std::span<float> samples)>;

    AudioClip(std::string name, float seconds, Generator generator);

    const std::string& Name() const { return name; }
    float Length() const { return static_cast<float>(sampleCount) / kSampleRate; }  ///< s
    std::span<const float> Samples() const;

private:
    std::string name;
    size_t sampleCount;
    Generator generator;
    mutable std::vector<float> samples;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;
