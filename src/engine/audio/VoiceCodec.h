#pragma once

#include <array>
#include <cstdint>
#include <span>

struct OpusEncoder;
struct OpusDecoder;

/// Speech as small packets: 20 ms frames of 48 kHz mono, about 24 kbit/s, each carrying a rougher copy of the one
/// before, so that a single lost frame can be rebuilt from the next.
namespace voice {

constexpr int kSampleRate = 48000;
constexpr int kFrameSamples = kSampleRate / 50;
constexpr double kFrameSeconds = 0.02;
constexpr std::size_t kMaxPacket = 512;  ///< bytes
constexpr int kBitrate = 24'000;         ///< bit/s

using Frame = std::span<float, kFrameSamples>;
using ConstFrame = std::span<const float, kFrameSamples>;

class Encoder {
public:
    Encoder();
    ~Encoder();
    Encoder(const Encoder&) = delete;

    /// The packet of one frame, valid until the next call; empty when encoding failed.
    std::span<const std::uint8_t> Encode(ConstFrame samples);

private:
    OpusEncoder* state = nullptr;
    std::array<std::uint8_t, kMaxPacket> packet{};
};

class Decoder {
public:
    Decoder();
    ~Decoder();
    Decoder(const Decoder&) = delete;

    /// False, with silence in `out`, for a packet that is not speech.
    bool Decode(std::span<const std::uint8_t> packet, Frame out);

    /// The frame before `next` from the copy that `next` carries, or a guess from what came before when there is no
    /// next packet.
    void Conceal(std::span<const std::uint8_t> next, Frame out);

    /// Forgets the last talk spurt.
    void Reset();

private:
    OpusDecoder* state = nullptr;
};

}  // namespace voice
