/*
 * Captures speech as float samples, either from the default OpenAL capture device or from a given
 * list paced by the real-time clock. Open uses the opener that was set, or the device when there
 * is none. The caller then polls Read, which hands over what is due and does not wait for more.
 */
#include "engine/audio/Microphone.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/core/Clock.h"
#include "engine/core/RunLocal.h"

namespace {

/// Half a second is what one slow frame, or a scene load, may leave unread without anything being lost.
constexpr ALCsizei kCaptureRing = Microphone::kSampleRate;
constexpr std::size_t kChunk = 1024;  ///< samples read at once

/// The device's capture, through OpenAL: 16-bit samples, which every capture device offers.
class CaptureDevice : public Microphone {
public:
    static std::unique_ptr<Microphone> Open() {
        ALCdevice* device = alcCaptureOpenDevice(nullptr, kSampleRate, AL_FORMAT_MONO16, kCaptureRing);
        if (!device) return nullptr;
        alcCaptureStart(device);
        return std::unique_ptr<Microphone>(new CaptureDevice(device));
    }

    ~CaptureDevice() override {
        alcCaptureStop(device);
        alcCaptureCloseDevice(device);
    }

    std::size_t Read(std::span<float> into) override {
        ALCint waiting = 0;
        alcGetIntegerv(device, ALC_CAPTURE_SAMPLES, 1, &waiting);
        // Asking OpenAL for more samples than are waiting is an error, so the count is limited to
        // them; a negative answer counts as none.
        std::size_t count = std::min(static_cast<std::size_t>(std::max(waiting, 0)), into.size());
        for (std::size_t done = 0; done < count;) {
            const std::size_t part = std::min(kChunk, count - done);
            alcCaptureSamples(device, chunk.data(), static_cast<ALCsizei>(part));
            // Maps -32768 to exactly -1 and 32767 to just under 1.
            for (std::size_t i = 0; i < part; ++i) into[done + i] = chunk[i] / 32768.f;
            done += part;
        }
        return count;
    }

private:
    explicit CaptureDevice(ALCdevice* device) : device(device) {}

    ALCdevice* device;
    std::array<std::int16_t, kChunk> chunk{};
};

RunLocal<Microphone::Opener> opener;

}  // namespace

void Microphone::UseOpener(Opener next) {
    *opener = std::move(next);
}

std::unique_ptr<Microphone> Microphone::Open() {
    return *opener ? (*opener)() : CaptureDevice::Open();
}

InjectedMicrophone::InjectedMicrophone(std::vector<float> samples)
    : samples(std::move(samples)), openedAt(Clock::Realtime()) {}

std::size_t InjectedMicrophone::Read(std::span<float> into) {
    const auto due = static_cast<std::size_t>((Clock::Realtime() - openedAt) * kSampleRate);
    // The inner minimum keeps the unsigned difference from wrapping below zero. Half a second
    // after opening, 24000 samples are due; with 23500 delivered and room for 960, the count is
    // 500.
    const std::size_t count = std::min(due - std::min(due, delivered), into.size());
    for (std::size_t i = 0; i < count; ++i, ++delivered)
        into[i] = delivered < samples.size() ? samples[delivered] : 0.f;
    return count;
}
