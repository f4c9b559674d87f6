#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

/// Where the player's voice comes from: 48 kHz mono, read every frame. It is open only while recording.
class Microphone {
public:
    static constexpr int kSampleRate = 48000;

    /// Opens the device's microphone; null when there is none. Tests put their own in its place.
    using Opener = std::function<std::unique_ptr<Microphone>()>;
    static void UseOpener(Opener opener);
    static std::unique_ptr<Microphone> Open();

    virtual ~Microphone() = default;

    /// Copies what has come since the last call into `into`, up to its size, and gives the count.
    virtual std::size_t Read(std::span<float> into) = 0;
};

/// Plays given samples as if they were being spoken now, in real time, and silence after them.
class InjectedMicrophone : public Microphone {
public:
    explicit InjectedMicrophone(std::vector<float> samples);

    std::size_t Read(std::span<float> into) override;

    /// When, on the real-time clock, the given sample was or will be captured.
    double TimeOfSample(std::size_t index) const { return openedAt + static_cast<double>(index) / kSampleRate; }

private:
    std::vector<float> samples;
    double openedAt = 0;
    std::size_t delivered = 0;
};
