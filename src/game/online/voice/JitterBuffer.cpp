#include "game/online/voice/JitterBuffer.h"

#include <algorithm>

namespace {

/// How far `a` is after `b`, on a sequence that wraps round.
int After(std::uint16_t a, std::uint16_t b) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(a - b));
}

}  // namespace

void JitterBuffer::Push(std::uint16_t sequence, std::span<const std::uint8_t> packet) {
    if (packet.size() > voice::kMaxPacket) return;
    if (playing) {
        const int ahead = After(sequence, next);
        if (ahead < 0) return;  // late
        if (ahead >= kMaxFrames) Clear();
    } else if (held > 0 && std::abs(After(sequence, newest)) >= kMaxFrames) {
        Clear();
    }
    if (Find(sequence)) return;  // repeated

    Slot& slot = SlotOf(sequence);
    if (slot.used) --held;  // an old frame that nobody will play
    slot.used = true;
    slot.sequence = sequence;
    slot.size = packet.size();
    std::ranges::copy(packet, slot.bytes.begin());
    ++held;
    if (held == 1 || After(sequence, newest) > 0) newest = sequence;
}

JitterBuffer::Next JitterBuffer::Pop() {
    if (!playing) {
        if (held == 0) return {};
        // A spurt shorter than the target plays too, a little later.
        if (held < kTargetFrames && ++waitedPops < kTargetFrames) return {};
        StartSpurt();
    }
    if (Slot* slot = Find(next)) {
        slot->used = false;
        --held;
        ++next;
        missedLast = false;
        return {Kind::Frame, std::span(slot->bytes).first(slot->size)};
    }
    if (held == 0 || missedLast) {
        // The spurt has ended, or a longer gap begins: what comes after it is a new spurt.
        playing = false;
        waitedPops = 0;
        return {};
    }
    missedLast = true;
    ++next;
    const Slot* after = Find(next);
    return {Kind::Conceal, after ? std::span(after->bytes).first(after->size) : std::span<const std::uint8_t>()};
}

JitterBuffer::Slot* JitterBuffer::Find(std::uint16_t sequence) {
    Slot& slot = SlotOf(sequence);
    return slot.used && slot.sequence == sequence ? &slot : nullptr;
}

void JitterBuffer::Clear() {
    for (Slot& slot : slots) slot.used = false;
    held = 0;
    playing = false;
    waitedPops = 0;
}

void JitterBuffer::StartSpurt() {
    std::uint16_t oldest = newest;
    for (const Slot& slot : slots) {
        if (slot.used && After(slot.sequence, oldest) < 0) oldest = slot.sequence;
    }
    next = oldest;
    playing = true;
    missedLast = false;
    waitedPops = 0;
}
