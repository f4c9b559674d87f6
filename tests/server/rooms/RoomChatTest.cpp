/*
 * Drives a room server over raw connections and checks who may read and write a room's chat. A
 * player takes a seat on a room connection, then opens a second connection for chat with the same
 * user id and secret, and subscribes to "Room_" plus the room's name before publishing.
 * Connections are settled before their notices are read. Notices and refusals pile up on each
 * connection, so later checks count from what was there before.
 */
#include "server/rooms/RoomServer.h"
#include "support/EngineTest.h"
#include "support/RawRoomPeer.h"

namespace {

using namespace rooms;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr char kSecret[] = "seat-secret";

/// Players seated in rooms of a real room server, each with a chat connection beside the room's.
class RoomChat : public EngineTest {
protected:
    RoomServer server{RoomServer::Settings{.port = 0}};
    // A deque, because Seated and Chat hand out references to its elements: emplace_back leaves
    // those valid, where a growing vector would move the elements. Declared after the server, so
    // the connections are destroyed first.
    std::deque<RawRoomPeer> peers;

    /// A room connection that sits in the room, which it makes when there is none yet.
    RawRoomPeer& Seated(const std::string& room, const std::string& userId) {
        RawRoomPeer& peer = peers.emplace_back(server.Port());
        peer.Send(request::Hello{.gameVersion = "1"});
        peer.Send(request::JoinLobby{"Freeroam"});
        peer.Send(request::CreateRoom{.name = room,
                                      .options = {.emptyRoomTtlMs = 60'000},
                                      .joinIfExists = true,
                                      .applicant = {.userId = userId, .secret = kSecret, .nickname = userId}});
        // Settling before returning seats the players in the order of the calls. The tests rely on
        // that: the first one seated in a room appears as room-1, the second as room-2.
        peer.Settle();
        EXPECT_EQ(peer.Received<notice::JoinedRoom>().size(), 1u) << userId << " in " << room;
        return peer;
    }

    // The hello is expected to succeed even with a wrong secret or another version; such a
    // mismatch shows only when a subscription is denied.
    RawRoomPeer& Chat(const std::string& userId, const std::string& secret = kSecret,
                      const std::string& version = "1") {
        RawRoomPeer& peer = peers.emplace_back(server.Port());
        EXPECT_TRUE(peer.ChatHello(userId, secret, version));
        return peer;
    }

    // Gives one flag per channel, from the newest answer. If no answer came beyond those counted
    // beforehand, the result is empty, so an older grant is not mistaken for this one.
    static std::vector<bool> Granted(RawRoomPeer& chat, std::vector<std::string> channels) {
        const std::size_t before = chat.Received<notice::Subscribed>().size();
        chat.Send(request::Subscribe{std::move(channels)});
        chat.Settle();
        std::vector<bool> results;
        const auto answers = chat.Received<notice::Subscribed>();
        if (answers.size() <= before) return results;
        for (const auto& subscription : answers.back().channels) results.push_back(subscription.granted);
        return results;
    }

    /// The texts that reached `chat`, each as "sender: text".
    static std::vector<std::string> Heard(RawRoomPeer& chat) {
        // Returns all texts since the connection opened, not just new ones. One notice can carry
        // several texts, paired with their senders by index.
        chat.Settle();
        std::vector<std::string> heard;
        for (const auto& messages : chat.Received<notice::ChatMessages>()) {
            for (std::size_t i = 0; i < messages.texts.size(); ++i) {
                heard.push_back(messages.senders[i] + ": " + messages.texts[i]);
            }
        }
        return heard;
    }
};

TEST_F(RoomChat, TheRoomsMembersHearEachOtherWithTheServerStampingTheSender) {
    Seated("Dunes", "salem");
    Seated("Dunes", "mona");
    RawRoomPeer& salem = Chat("salem");
    RawRoomPeer& mona = Chat("mona");
    EXPECT_THAT(Granted(salem, {"Room_Dunes"}), ElementsAre(true));
    EXPECT_THAT(Granted(mona, {"Room_Dunes"}), ElementsAre(true));

    // Without a backend's ticket a seat is known by the room's own id, here that of Salem's actor number.
    salem.Send(request::Publish{"Room_Dunes", R"({"message":"مرحبا","playerID":"mona"})"});
    salem.Settle();
    // The text claims to be from mona and arrives unchanged, yet the sender beside it is room-1,
    // since salem was seated first. The publisher gets the text back as well.
    EXPECT_THAT(Heard(mona), ElementsAre(R"(room-1: {"message":"مرحبا","playerID":"mona"})"));
    EXPECT_THAT(Heard(salem), ElementsAre(R"(room-1: {"message":"مرحبا","playerID":"mona"})"));
}

TEST_F(RoomChat, ASubscriptionNeedsALiveSeatOfThatUserWithItsSecret) {
    Seated("Dunes", "salem");
    Seated("Other", "omar");
    EXPECT_THAT(Granted(Chat("salem", "guessed"), {"Room_Dunes"}), ElementsAre(false));
    // In turn: a room where omar has no seat, his wishes without the prefix, a room that does not
    // exist, and his own. The three denials do not spoil the grant.
    EXPECT_THAT(Granted(Chat("omar"), {"Room_Dunes", "Dunes", "Room_Nowhere", "Room_Other"}),
                ElementsAre(false, false, false, true));
    EXPECT_THAT(Granted(Chat("salem", kSecret, "2"), {"Room_Dunes"}), ElementsAre(false));

    // Four channels at most, however many seats.
    for (const char* room : {"A", "B", "C", "D", "E"}) Seated(room, "many");
    EXPECT_THAT(Granted(Chat("many"), {"Room_A", "Room_B", "Room_C", "Room_D", "Room_E"}),
                ElementsAre(true, true, true, true, false));
}

TEST_F(RoomChat, AChatConnectionOnlyChatsAndWithinItsLimits) {
    Seated("Dunes", "salem");
    RawRoomPeer& chat = Chat("salem");
    chat.Send(request::Publish{"Room_Dunes", "not held"});
    chat.Send(request::JoinLobby{"Freeroam"});
    chat.Send(request::ChatHello{.appId = "again"});
    chat.Settle();
    EXPECT_THAT(chat.Refusals(), ElementsAre(Refusal::NotAllowed, Refusal::NotAllowed, Refusal::NotAllowed));

    Granted(chat, {"Room_Dunes"});
    // One character over the limit is refused as TooLarge and uses up none of the allowance: of
    // the eleven short texts that follow, ten are heard and one is refused.
    chat.Send(request::Publish{"Room_Dunes", std::string(kMaxChatTextSize + 1, 'x')});
    for (int i = 0; i < 11; ++i) chat.Send(request::Publish{"Room_Dunes", std::to_string(i)});
    chat.Settle();
    EXPECT_THAT(Heard(chat).size(), 10u);
    const std::vector<Refusal> refusals = chat.Refusals();
    // Skips the three refusals already checked above, which are still in the list.
    EXPECT_THAT(std::vector(refusals.begin() + 3, refusals.end()), ElementsAre(Refusal::TooLarge, Refusal::NotAllowed));

    RawRoomPeer& room = Seated("Dunes", "late");
    room.Send(request::ChatHello{.appId = "skarvel-chat"});
    room.Settle();
    EXPECT_THAT(room.Refusals(), ElementsAre(Refusal::NotAllowed));
}

TEST_F(RoomChat, APlayersAllowanceIsTheSameHoweverManyChatConnectionsSpeakForTheSeat) {
    Seated("Dunes", "salem");
    Seated("Dunes", "mona");
    RawRoomPeer& mona = Chat("mona");
    Granted(mona, {"Room_Dunes"});

    // One seat, 32 chat connections: each new one holds the channel, and all but the newest two make way.
    constexpr int kConnections = 32;
    std::vector<RawRoomPeer*> salems;
    for (int i = 0; i < kConnections; ++i) {
        salems.push_back(&Chat("salem"));
        EXPECT_THAT(Granted(*salems.back(), {"Room_Dunes"}), ElementsAre(true));
    }
    int holding = 0;
    for (RawRoomPeer* chat : salems) {
        chat->Settle();
        // A connection that had to make way was sent an Unsubscribed notice, so those without one
        // still hold the channel.
        holding += chat->Received<notice::Unsubscribed>().empty() ? 1 : 0;
    }
    EXPECT_EQ(holding, 2);

    // Ten texts each, all at once: the seat's ten go out, and Mona's own ten beside them.
    for (RawRoomPeer* chat : salems) {
        for (int i = 0; i < 10; ++i) chat->Send(request::Publish{"Room_Dunes", std::string(8 * 1024, 's')});
    }
    for (int i = 0; i < 10; ++i) mona.Send(request::Publish{"Room_Dunes", "m" + std::to_string(i)});
    for (RawRoomPeer* chat : salems) chat->Settle();
    mona.Settle();
    const std::vector<std::string> heard = Heard(mona);
    // The two connections still holding the channel sent twenty texts between them, and ten
    // arrive: the allowance belongs to the seat. Mona's ten show that salem's flood does not eat
    // into hers.
    EXPECT_EQ(std::ranges::count_if(heard, [](const std::string& line) { return line.starts_with("room-1: "); }), 10);
    EXPECT_EQ(std::ranges::count_if(heard, [](const std::string& line) { return line.starts_with("room-2: m"); }), 10);
}

TEST_F(RoomChat, AKickOrALeaveEndsTheSubscription) {
    RawRoomPeer& master = Seated("Dunes", "mona");
    RawRoomPeer& kickedSeat = Seated("Dunes", "salem");
    RawRoomPeer& leavingSeat = Seated("Dunes", "omar");
    RawRoomPeer& mona = Chat("mona");
    RawRoomPeer& salem = Chat("salem");
    RawRoomPeer& omar = Chat("omar");
    for (RawRoomPeer* chat : {&mona, &salem, &omar}) EXPECT_THAT(Granted(*chat, {"Room_Dunes"}), ElementsAre(true));

    // Salem was seated second, so 2 is his actor number; changing the order of the Seated calls
    // would kick somebody else.
    master.Send(request::Kick{2});
    master.Settle();
    kickedSeat.Settle();
    leavingSeat.Send(request::LeaveRoom{});
    leavingSeat.Settle();
    for (RawRoomPeer* gone : {&salem, &omar}) {
        gone->Settle();
        // ASSERT rather than EXPECT, because the next line reads element 0.
        ASSERT_EQ(gone->Received<notice::Unsubscribed>().size(), 1u);
        EXPECT_THAT(gone->Received<notice::Unsubscribed>()[0].channels, ElementsAre("Room_Dunes"));
        gone->Send(request::Publish{"Room_Dunes", "still here?"});
        gone->Settle();
        EXPECT_THAT(gone->Refusals(), ElementsAre(Refusal::NotAllowed));
    }
    // Mona is still subscribed, so silence here means that neither refused text was passed on.
    EXPECT_THAT(Heard(mona), IsEmpty());
}

}  // namespace
