#pragma once

#include <array>
#include <memory>

#include "engine/audio/VoiceCodec.h"
#include "engine/scene/Component.h"
#include "game/online/voice/VoiceDetector.h"

class Microphone;

/// The open microphone of voice chat: it records while asked to and sends what its detector takes for speech into the
/// room's voice, so silence sends nothing. It reads the microphone every frame, whatever the time scale.
class VoiceRecorder : public Component {
public:
    VoiceDetector detector;

    /// The three switches that the voice manager turns. With the first, recording starts by itself whenever the room's
    /// voice is joined.
    bool recordWhenJoined = false;
    bool recordingEnabled = false;
    bool transmitEnabled = false;

    /// Opens the microphone afresh, or keeps it open. False when there is none.
    bool RestartRecording();
    bool StartRecording() { return IsRecording() || RestartRecording(); }
    bool IsRecording() const { return microphone != nullptr; }

    /// True while frames of speech go out.
    bool IsCurrentlyTransmitting() const { return transmitting; }

    /// When the first frame of the current or last talk spurt went out, on the real-time clock; 0 before any.
    double SpurtSentAt() const { return spurtSentAt; }

    VoiceRecorder();
    ~VoiceRecorder() override;

private:
    void OnUpdate() override;
    void OnDisable() override;

    void Close();
    void Hear(voice::ConstFrame frame);
    void Send(voice::ConstFrame frame);

    std::unique_ptr<Microphone> microphone;
    std::unique_ptr<voice::Encoder> encoder;
    std::array<float, voice::kFrameSamples> frame{};
    std::array<float, voice::kFrameSamples> previous{};
    std::array<float, 4 * voice::kFrameSamples> read{};
    std::size_t filled = 0;
    bool transmitting = false;
    bool wasJoined = false;
    std::uint16_t sequence = 0;
    double spurtSentAt = 0;
};
