#pragma once

#include <memory>

#include "engine/audio/VoiceCodec.h"
#include "engine/scene/Component.h"
#include "game/online/voice/JitterBuffer.h"

class StreamedAudioSource;

/// Plays one remote player's voice: puts the frames in order, decodes them and keeps the source fed far enough
/// ahead to outlast a slow frame.
class VoiceSpeaker : public Component {
public:
    static constexpr double kPlayoutLead = 0.07;  ///< s queued on the source

    Ref<StreamedAudioSource> source;

    void Receive(std::uint16_t sequence, std::span<const std::uint8_t> packet) { jitter.Push(sequence, packet); }

    /// Whether the last frame given to the source was speech.
    bool IsPlayingSpeech() const { return inSpurt; }

    VoiceSpeaker();
    ~VoiceSpeaker() override;

private:
    void OnUpdate() override;

    voice::Decoder& Decoder();
    void Play(bool fadeOut = false);

    JitterBuffer jitter;
    std::unique_ptr<voice::Decoder> decoder;
    std::array<float, voice::kFrameSamples> pcm{};
    bool inSpurt = false;
};
