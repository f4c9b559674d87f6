#include <gtest/gtest.h>

#include "game/online/voice/JitterBuffer.h"

namespace {

using Kind = JitterBuffer::Kind;

/// Which frames come out, by the first byte of each: "1 2 ~ 4 ." for two frames, a concealed one, a frame and nothing.
std::string Play(JitterBuffer& buffer, int pops) {
    std::string out;
    for (int i = 0; i < pops; ++i) {
        const JitterBuffer::Next next = buffer.Pop();
        if (!out.empty()) out += ' ';
        if (next.kind == Kind::Frame) out += std::to_string(next.packet[0]);
        if (next.kind == Kind::Conceal) out += '~';
        if (next.kind == Kind::None) out += '.';
    }
    return out;
}

void Push(JitterBuffer& buffer, std::uint16_t sequence, std::uint8_t mark) {
    const std::uint8_t packet[] = {mark, 0x55};
    buffer.Push(sequence, packet);
}

TEST(JitterBuffer, PutsASpurtBackInOrderAfterSixtyMillisecondsAndEndsItWhenItRunsOut) {
    JitterBuffer buffer;
    Push(buffer, 100, 1);
    EXPECT_EQ(Play(buffer, 1), ".");
    Push(buffer, 102, 3);
    Push(buffer, 101, 2);
    Push(buffer, 101, 9);  // repeated
    EXPECT_EQ(Play(buffer, 2), "1 2");
    Push(buffer, 100, 9);  // late
    Push(buffer, 103, 4);
    EXPECT_EQ(Play(buffer, 4), "3 4 . .");
    EXPECT_FALSE(buffer.IsPlaying());
}

TEST(JitterBuffer, ConcealsOneMissingFrameWithTheNextAndTreatsALongerGapAsANewSpurt) {
    JitterBuffer buffer;
    for (std::uint16_t sequence : {65534, 65535, 1, 2}) Push(buffer, sequence, static_cast<std::uint8_t>(sequence % 8));
    // Across the wrap, frame 0 is lost: it is rebuilt from frame 1, which carries a copy of it.
    EXPECT_EQ(Play(buffer, 2), "6 7");
    const JitterBuffer::Next concealed = buffer.Pop();
    EXPECT_EQ(concealed.kind, Kind::Conceal);
    ASSERT_EQ(concealed.packet.size(), 2u);
    EXPECT_EQ(concealed.packet[0], 1);
    EXPECT_EQ(Play(buffer, 2), "1 2");

    for (std::uint16_t sequence : {3, 6, 7, 8}) Push(buffer, sequence, static_cast<std::uint8_t>(sequence));
    EXPECT_EQ(Play(buffer, 6), "3 ~ . 6 7 8");
}

TEST(JitterBuffer, NoSequenceMakesItGrowOrStall) {
    JitterBuffer buffer;
    for (std::uint16_t sequence = 0; sequence < 40; ++sequence) Push(buffer, sequence, 1);
    EXPECT_LE(buffer.Held(), JitterBuffer::kMaxFrames);

    // Wild jumps start afresh, and a steady speaker after them is heard within a few frames.
    for (std::uint16_t wild : {30000, 7, 65000, 12000}) Push(buffer, wild, 9);
    for (std::uint16_t sequence = 500; sequence < 504; ++sequence) Push(buffer, sequence, 5);
    const std::uint8_t tooLarge[voice::kMaxPacket + 1]{};
    buffer.Push(505, tooLarge);
    EXPECT_EQ(Play(buffer, 4), "5 5 5 5");
    EXPECT_LE(buffer.Held(), JitterBuffer::kMaxFrames);
}

}  // namespace
