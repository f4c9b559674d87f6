#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/audio/VoiceCodec.h"

/// Puts one remote speaker's frames back in order and in time. It waits for about 60 ms of speech before it plays a
/// talk spurt, holds at most 200 ms, and drops frames that come late or twice. No sequence that a peer sends can make
/// it grow or stall: a frame far from the expected one starts a new talk spurt.
class JitterBuffer {
public:
    static constexpr int kTargetFrames = 3;  ///< 60 ms
    static constexpr int kMaxFrames = 10;    ///< 200 ms

    enum class Kind {
        None,     ///< nothing to play: the talk spurt has ended, or has not begun
        Frame,    ///< the next frame
        Conceal,  ///< a single frame went missing; `packet` is the one after it, if it has come
    };

    struct Next {
        Kind kind = Kind::None;
        std::span<const std::uint8_t> packet;
    };

    /// Copies the frame in. Too large ones are dropped.
    void Push(std::uint16_t sequence, std::span<const std::uint8_t> packet);

    /// The next 20 ms to play, valid until the next call of either.
    Next Pop();

    bool IsPlaying() const { return playing; }
    int Held() const { return held; }

private:
    struct Slot {
        bool used = false;
        std::uint16_t sequence = 0;
        std::size_t size = 0;
        std::array<std::uint8_t, voice::kMaxPacket> bytes{};
    };

    Slot& SlotOf(std::uint16_t sequence) { return slots[sequence % kMaxFrames]; }
    Slot* Find(std::uint16_t sequence);
    void Clear();
    void StartSpurt();

    std::array<Slot, kMaxFrames> slots{};
    int held = 0;
    bool playing = false;
    std::uint16_t next = 0;  ///< while playing
    std::uint16_t newest = 0;
    int waitedPops = 0;  ///< while waiting for a spurt to fill
    bool missedLast = false;
};
