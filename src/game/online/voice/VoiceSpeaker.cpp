/*
 * Each update pulls packets from the jitter buffer, decodes or conceals them, and pushes samples
 * until the source holds the lead or the buffer has nothing to give.
 */
#include "game/online/voice/VoiceSpeaker.h"

#include "engine/audio/StreamedAudioSource.h"

namespace {

constexpr auto kLeadSamples = static_cast<std::size_t>(VoiceSpeaker::kPlayoutLead * StreamedAudioSource::kSampleRate);

}  // namespace

VoiceSpeaker::VoiceSpeaker() = default;

VoiceSpeaker::~VoiceSpeaker() = default;

voice::Decoder& VoiceSpeaker::Decoder() {
    if (!decoder) decoder = std::make_unique<voice::Decoder>();
    return *decoder;
}

void VoiceSpeaker::OnUpdate() {
    if (!source) return;
    // With 20 ms frames and an empty source, four are pushed: 60 ms is still short of 70, 80 is
    // enough.
    while (source->Queued() < kLeadSamples) {
        const JitterBuffer::Next next = jitter.Pop();
        if (next.kind == JitterBuffer::Kind::Frame) {
            Decoder().Decode(next.packet, pcm);
            Play();
        } else if (next.kind == JitterBuffer::Kind::Conceal) {
            Decoder().Conceal(next.packet, pcm);
            Play();
        } else {
            // The end of a spurt fades out on the decoder's guess at what came next.
            if (std::exchange(inSpurt, false)) {
                Decoder().Conceal({}, pcm);
                Play(true);
                // The next spurt does not follow on from this one, so the decoder drops its state.
                Decoder().Reset();
            }
            return;
        }
    }
}

void VoiceSpeaker::Play(bool fadeOut) {
    if (fadeOut) {
        // Gain falls from 1 at the first sample through 0.5 halfway to nearly 0.
        for (std::size_t i = 0; i < pcm.size(); ++i) pcm[i] *= 1.f - static_cast<float>(i) / pcm.size();
    }
    inSpurt = !fadeOut;
    source->Push(pcm);
}
