#include "game/online/voice/VoiceRecorder.h"

#include <cmath>

#include "engine/audio/Microphone.h"
#include "engine/core/Clock.h"
#include "net/rooms/Client.h"

namespace {

constexpr int kLoudFramesToStart = 2;
constexpr int kQuietFramesToEnd = 15;  ///< 300 ms

float Level(voice::ConstFrame frame) {
    float sum = 0.f;
    for (const float sample : frame) sum += sample * sample;
    return std::sqrt(sum / static_cast<float>(frame.size()));
}

}  // namespace

VoiceRecorder::VoiceRecorder() = default;

VoiceRecorder::~VoiceRecorder() = default;

bool VoiceRecorder::RestartRecording() {
    Close();
    microphone = Microphone::Open();
    return microphone != nullptr;
}

void VoiceRecorder::OnUpdate() {
    if (!recordingEnabled) return Close();
    if (!microphone) return;
    for (std::size_t count; (count = microphone->Read(read)) > 0;) {
        for (std::size_t i = 0; i < count; ++i) {
            frame[filled++] = read[i];
            if (filled < frame.size()) continue;
            filled = 0;
            Hear(frame);
        }
    }
}

void VoiceRecorder::OnDisable() {
    Close();
}

void VoiceRecorder::Close() {
    microphone.reset();
    filled = 0;
    loudFrames = quietFrames = 0;
    speaking = transmitting = false;
}

void VoiceRecorder::Hear(voice::ConstFrame heard) {
    const bool loud = Level(heard) > threshold;
    loudFrames = loud ? loudFrames + 1 : 0;
    quietFrames = loud ? 0 : quietFrames + 1;
    if (!speaking && loudFrames >= kLoudFramesToStart) {
        speaking = true;
        // The frame that began the word goes out too.
        Send(previous);
    } else if (speaking && quietFrames >= kQuietFramesToEnd) {
        speaking = false;
    }
    if (speaking) Send(heard);
    if (!speaking) transmitting = false;
    std::ranges::copy(heard, previous.begin());
}

void VoiceRecorder::Send(voice::ConstFrame samples) {
    rooms::VoiceClient& voice = rooms::Client::Get().Voice();
    if (!transmitEnabled || !voice.IsJoined()) {
        transmitting = false;
        return;
    }
    if (!encoder) encoder = std::make_unique<voice::Encoder>();
    const std::span<const std::uint8_t> packet = encoder->Encode(samples);
    if (packet.empty() || !voice.Send(sequence++, packet)) return;
    if (!transmitting) spurtSentAt = Clock::Realtime();
    transmitting = true;
}
