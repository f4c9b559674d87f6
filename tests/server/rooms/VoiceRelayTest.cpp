/*
 * Drives a RoomService without sockets: requests are encoded and handed straight to Received, and
 * the packets it sends are caught by a recording outbox. The fixture seats its peers, and each
 * test then lets some of them speak and compares what each receiver got. Nothing clears the
 * recorded frames within a test, so a later expectation still contains the earlier ones.
 */
#include <gmock/gmock.h>

#include "server/rooms/RoomService.h"

namespace {

using namespace rooms;

/// What the service sends, by receiver: the voice frames, as sender and sequence, and how they travel.
class VoiceRecorder : public Outbox {
public:
    std::map<PeerId, std::vector<std::pair<Actor, std::uint16_t>>> heard;
    std::set<PeerId> closed;
    bool allOnTheVoiceChannel = true;

private:
    void Send(PeerId peer, std::span<const std::uint8_t> packet, Delivery delivery) override {
        const auto notice = DecodeNotice(packet);
        // Packets that hold another notice, such as the answers to the joins, are skipped here, so
        // the channel check below covers voice frames alone.
        const auto* spoken = notice ? std::get_if<notice::Spoken>(&*notice) : nullptr;
        if (!spoken) return;
        heard[peer].emplace_back(spoken->sender, spoken->sequence);
        allOnTheVoiceChannel = allOnTheVoiceChannel && delivery == Delivery::Voice;
    }
    void Close(PeerId peer) override { closed.insert(peer); }
};

/// Ali, Badr and Dana in one room, Omar in it too but never in voice, and Noura in voice in another room.
class VoiceRelay : public testing::Test {
protected:
    // The first four enter the same room in this order, so Badr is heard as actor 2 and Dana as
    // actor 3.
    enum : PeerId { kAli = 1, kBadr, kDana, kOmar, kNoura };

    VoiceRelay() {
        for (PeerId peer = kAli; peer <= kNoura; ++peer) {
            service.Connected(peer);
            Send(peer, request::Hello{.gameVersion = "1"});
            const std::string room = peer == kNoura ? "elsewhere" : "Dunes";
            // With joinIfExists one request serves everybody: Ali's creates the room, and those of
            // Badr, Dana and Omar then join it.
            Send(peer, request::CreateRoom{.name = room, .joinIfExists = true, .applicant = {.nickname = "p"}});
            if (peer != kOmar) Send(peer, request::JoinVoice{});
        }
    }

    void Send(PeerId peer, const Request& message) { service.Received(peer, EncodeRequest(message)); }

    void Speak(PeerId peer, std::uint16_t sequence, std::size_t bytes = 60) {
        Send(peer, request::Speak{sequence, Bytes(bytes, 0xA5)});
    }

    // Looking up a peer that heard nothing adds an empty list, which is what IsEmpty then sees.
    std::vector<std::pair<Actor, std::uint16_t>> Heard(PeerId peer) { return outbox.heard[peer]; }

    VoiceRecorder outbox;
    RoomService service{outbox};
};

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

TEST_F(VoiceRelay, AFrameReachesTheOthersInVoiceInTheRoomStampedWithItsSender) {
    Speak(kBadr, 7);
    EXPECT_THAT(Heard(kAli), ElementsAre(Pair(2, 7)));
    EXPECT_THAT(Heard(kDana), ElementsAre(Pair(2, 7)));
    for (PeerId unheard : {kBadr, kOmar, kNoura}) EXPECT_THAT(Heard(unheard), IsEmpty()) << unheard;
    EXPECT_TRUE(outbox.allOnTheVoiceChannel);
}

TEST_F(VoiceRelay, FramesFromOutsideVoiceOrTooLargeAreDropped) {
    Speak(kOmar, 1);
    // One byte above the limit is dropped and the limit itself passes, so of these two only frame
    // 3 arrives.
    Speak(kBadr, 2, kMaxVoiceFrame + 1);
    Speak(kBadr, 3, kMaxVoiceFrame);
    Send(kDana, request::LeaveVoice{});
    Speak(kDana, 4);
    EXPECT_THAT(Heard(kAli), ElementsAre(Pair(2, 3)));

    // Leaving the room leaves voice, also for a player who comes back at once.
    Send(kBadr, request::LeaveRoom{});
    // Badr is seated again but sends no JoinVoice, so frame 5 must reach nobody and Ali's frame 6
    // must not reach him.
    Send(kBadr, request::JoinRoom{.name = "Dunes", .applicant = {.nickname = "p"}});
    Speak(kBadr, 5);
    Speak(kAli, 6);
    EXPECT_THAT(Heard(kAli), ElementsAre(Pair(2, 3)));
    EXPECT_THAT(Heard(kBadr), IsEmpty());
    EXPECT_TRUE(outbox.closed.empty());
}

TEST_F(VoiceRelay, ASpeakerIsHeardAtSixtyFramesASecondAtMostAndKeepsItsConnection) {
    for (int tick = 1; tick <= 300; ++tick) {
        // Frames come 10 ms apart, so 300 of them fill three seconds; at 60 a second, 180 get
        // through, give or take two at the edges.
        service.Advance(tick / 100.0);
        Speak(kBadr, static_cast<std::uint16_t>(tick));
    }
    // A hundred a second for three seconds.
    EXPECT_NEAR(static_cast<double>(Heard(kAli).size()), 180, 2);
    EXPECT_TRUE(outbox.closed.empty());

    service.Advance(4);
    // Badr's surplus must not silence others: Dana's first frame still arrives.
    Speak(kDana, 1);
    EXPECT_THAT(Heard(kAli).back(), Pair(3, 1));
}

}  // namespace
