#include "engine/audio/VoiceCodec.h"

#include <algorithm>
#include <stdexcept>

#include <opus.h>

namespace voice {

namespace {

/// The share of packets that the encoder expects to be lost, for how much it spends on the copy of the last frame.
constexpr int kExpectedLossPercent = 5;
/// Of 0 to 10. Encoding is most of the voice's work; at this effort speech at 24 kbit/s sounds the same, for less.
constexpr int kComplexity = 5;

}  // namespace

Encoder::Encoder() {
    int error = 0;
    state = opus_encoder_create(kSampleRate, 1, OPUS_APPLICATION_VOIP, &error);
    if (!state) throw std::runtime_error(opus_strerror(error));
    opus_encoder_ctl(state, OPUS_SET_BITRATE(kBitrate));
    opus_encoder_ctl(state, OPUS_SET_INBAND_FEC(1));
    opus_encoder_ctl(state, OPUS_SET_PACKET_LOSS_PERC(kExpectedLossPercent));
    opus_encoder_ctl(state, OPUS_SET_SIGNAL(OPUS_SIGNAL_VOICE));
    opus_encoder_ctl(state, OPUS_SET_COMPLEXITY(kComplexity));
}

Encoder::~Encoder() {
    opus_encoder_destroy(state);
}

std::span<const std::uint8_t> Encoder::Encode(ConstFrame samples) {
    const opus_int32 size =
        opus_encode_float(state, samples.data(), kFrameSamples, packet.data(), static_cast<opus_int32>(packet.size()));
    return size > 0 ? std::span<const std::uint8_t>(packet.data(), static_cast<std::size_t>(size))
                    : std::span<const std::uint8_t>();
}

Decoder::Decoder() {
    int error = 0;
    state = opus_decoder_create(kSampleRate, 1, &error);
    if (!state) throw std::runtime_error(opus_strerror(error));
}

Decoder::~Decoder() {
    opus_decoder_destroy(state);
}

bool Decoder::Decode(std::span<const std::uint8_t> packet, Frame out) {
    const int decoded = packet.empty() ? -1
                                       : opus_decode_float(state, packet.data(), static_cast<opus_int32>(packet.size()),
                                                           out.data(), kFrameSamples, 0);
    if (decoded == kFrameSamples) return true;
    std::ranges::fill(out, 0.f);
    return false;
}

void Decoder::Conceal(std::span<const std::uint8_t> next, Frame out) {
    const bool fromNext = !next.empty();
    const int decoded = opus_decode_float(state, fromNext ? next.data() : nullptr, static_cast<opus_int32>(next.size()),
                                          out.data(), kFrameSamples, fromNext ? 1 : 0);
    if (decoded != kFrameSamples) std::ranges::fill(out, 0.f);
}

void Decoder::Reset() {
    opus_decoder_ctl(state, OPUS_RESET_STATE);
}

}  // namespace voice
