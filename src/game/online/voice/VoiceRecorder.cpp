/*
 * Collects microphone samples into fixed frames, lets the detector judge each one, and encodes and
 * sends those of speech. OnUpdate drives it all, and Close returns it to a fresh start.
 */
#include "game/online/voice/VoiceRecorder.h"

#include "engine/audio/Microphone.h"
#include "engine/core/Clock.h"
#include "net/rooms/Client.h"

VoiceRecorder::VoiceRecorder() = default;

VoiceRecorder::~VoiceRecorder() = default;

bool VoiceRecorder::RestartRecording() {
    Close();
    microphone = Microphone::Open();
    return microphone != nullptr;
}

void VoiceRecorder::OnUpdate() {
    const bool joined = rooms::Client::Get().Voice().IsJoined();
    const bool justJoined = joined && !wasJoined;
    wasJoined = joined;
    if (!recordingEnabled) return Close();
    if (justJoined && recordWhenJoined) StartRecording();
    if (!microphone) return;
    // Reads until the microphone is empty. A read of one and a half frames sends one to Hear and
    // leaves half in the buffer for the next read.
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

// Leaves `previous` alone: after a reset the detector needs two loud frames, so the first has
// replaced it before it can be sent.
void VoiceRecorder::Close() {
    microphone.reset();
    filled = 0;
    detector.Reset();
    transmitting = false;
}

void VoiceRecorder::Hear(voice::ConstFrame heard) {
    const VoiceDetector::Verdict verdict = detector.Hear(heard);
    // The frame that began the word goes out too.
    if (verdict == VoiceDetector::Verdict::Began) Send(previous);
    if (verdict == VoiceDetector::Verdict::Quiet) {
        transmitting = false;
    } else {
        Send(heard);
    }
    // Copied last, since Send(previous) above needs the frame before this one.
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
    // A packet that fails to send still uses up its sequence number; an empty one does not.
    if (packet.empty() || !voice.Send(sequence++, packet)) return;
    if (!transmitting) spurtSentAt = Clock::Realtime();
    transmitting = true;
}
