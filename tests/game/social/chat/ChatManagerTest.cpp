/*
 * Exercises the chat hub end to end, with a real test backend for the global channel and a room
 * server for room channels. The local player speaks through ChatManager, while other players use
 * raw sockets and can therefore send records that the game itself would not write. What the hub
 * announces is collected in a list, and the tests compare that list in order. Much of the care
 * goes into waiting: a message, a history load or a closed socket shows up some frames later, as
 * an event or a log line.
 */
#include <atomic>

#include <nlohmann/json.hpp>

#include "content/screens/garage/ChatWindow.h"
#include "engine/core/DateTime.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Ui.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/online/MultiplayerManager.h"
#include "game/playerdata/DataHandler.h"
#include "game/social/chat/ChatManager.h"
#include "game/social/chat/ChatMessageData.h"
#include "game/social/chat/ChatUIController.h"
#include "game/social/chat/MessageItem.h"
#include "net/rooms/Client.h"
#include "server/rooms/RoomServer.h"
#include "support/AwaitNetwork.h"
#include "support/EngineTest.h"
#include "support/RawChatSocket.h"
#include "support/RawRoomPeer.h"
#include "support/TestBackend.h"

using namespace testing;
using nlohmann::json;

namespace {

/// The hub of the local player, and other players on raw sockets of the same real backend.
class ChatHub : public EngineTest {
protected:
    explicit ChatHub(backend::BackendOptions options = {}) : server(std::move(options)) {
        frameTime = 0.1;
        NakamaSessionHolder::ConfigureClient(client);
        // The list follows additions and clears but not the hub's removal of its oldest message,
        // so it can grow past what the hub keeps.
        hub.OnMessageAdded.Add([this](const ChatUIMessage& message) { shown.push_back(message); });
        hub.OnChatCleared.Add([this] { shown.clear(); });
    }

    // Switches the whole game to an account: the store is prepared for the change before the
    // session is replaced, and its save slot is selected afterwards. Calling it again with another
    // device acts as a second sign-in.
    backend::SessionPtr SignIn(const std::string& device, const std::string& name) {
        const auto session = Finish(client->SignInWithDevice(device, backend::IfUnknown::Create, name));
        store.PrepareForAuthenticatedAccountSwitch();
        NakamaSessionHolder::SetSession(session);
        store.SelectAuthenticatedSaveSlot(session->userId, true, "", true);
        store.inGameData->playerData.playerName = name;
        return session;
    }

    /// Another player, joined to the global channel.
    struct Peer {
        backend::SessionPtr session;
        std::unique_ptr<RawChatSocket> socket;
        std::string channel;

        // The record inside the message carries its own sender id and name, and the raw socket
        // sends them as given. An empty claim means the peer's true value. The backend stamps the
        // real sender separately, which is what the hub compares them with.
        void Say(const std::string& text, const std::string& claimedId = {}, const std::string& claimedName = {}) {
            ChatMessageData record(claimedName.empty() ? session->username : claimedName, text,
                                   claimedId.empty() ? session->userId : claimedId);
            socket->Call({{"channel_message_send", {{"channel_id", channel}, {"content", record.ToJson()}}}});
        }
    };

    Peer NewPeer(const std::string& name) {
        Peer peer{Finish(client->SignInWithDevice("peer-" + name, backend::IfUnknown::Create, name))};
        peer.socket = std::make_unique<RawChatSocket>(server.Port(), Bearer(peer.session->authToken));
        peer.channel = peer.socket->Join("Global");
        return peer;
    }

    /// Runs frames until the window shows `count` messages, then a little longer for any that should not come.
    void AwaitShown(std::size_t count) {
        AwaitNetwork(*this, [&] { return shown.size() >= count; });
        RunFor(0.5);
    }

    /// Until the hub has read the global history once more.
    void AwaitJoined() {
        const int before = joins;
        joins = LogWatcher::Count("[Chat] Loaded");
        if (joins > before) return;
        AwaitNetwork(*this, [&] { return LogWatcher::Count("[Chat] Loaded") > before; });
        joins = LogWatcher::Count("[Chat] Loaded");
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const ChatUIMessage& message : shown) texts.push_back(message.senderName + ": " + message.message);
        return texts;
    }

    TestBackend server;
    std::shared_ptr<backend::Client> client = BackendClientFor(server.Port());
    DataHandler& store = scene::NewManager<DataHandler>();
    ChatManager& hub = scene::NewObject("Chat").Add<ChatManager>();
    std::vector<ChatUIMessage> shown;
    int joins = 0;
};

// History comes before live messages, and the local player's own message returns from the channel
// marked as "Me". All three count as unread, the history and the player's own included, until the
// count is cleared.
TEST_F(ChatHub, TheGlobalChannelShowsItsHistoryThenLiveMessagesWithTheLocalPlayerAsMe) {
    Peer mona = NewPeer("Mona");
    mona.Say("before you came");
    SignIn("device-salem", "سالم");
    AwaitJoined();
    ASSERT_THAT(Texts(), ElementsAre("Mona: before you came"));

    mona.Say("مرحبا hi");
    hub.Send("hello Mona");
    AwaitShown(3);
    EXPECT_THAT(Texts(), ElementsAre("Mona: before you came", "Mona: مرحبا hi", "Me: hello Mona"));
    EXPECT_TRUE(shown.back().isMe);
    EXPECT_EQ(hub.UnreadCount(), 3);
    hub.ClearUnreadCount();
    EXPECT_EQ(hub.UnreadCount(), 0);
}

// The first record claims Salem's id under Mallory's stamped one and is dropped. The third claims
// only Salem's name, so it stays but appears under the stamped name. Since the later messages have
// arrived by the time of the check, the missing one was dropped and is not merely late.
TEST_F(ChatHub, ARecordWhoseWriterIsNotItsStampedSenderIsDroppedAndEveryOneShowsTheStampedName) {
    const auto salem = SignIn("device-salem", "Salem");
    AwaitJoined();
    Peer mallory = NewPeer("Mallory");
    mallory.Say("I am Salem", salem->userId);
    mallory.Say("plain");
    mallory.Say("named Salem", "", "Salem");
    AwaitShown(2);
    EXPECT_THAT(Texts(), ElementsAre("Mallory: plain", "Mallory: named Salem"));

    // Nor does the forgery come back in the history.
    hub.UseGlobalChat(true);
    AwaitShown(2);
    EXPECT_THAT(Texts(), ElementsAre("Mallory: plain", "Mallory: named Salem"));
}

// Words are checked on the way out and again on the way in, because Mona's raw socket skips the
// sender's check. The same word that blocks the local player's message is therefore masked when it
// comes from her. A ban stops the player's own sending but not the receiving, as Mona's last
// message shows.
TEST_F(ChatHub, ModerationCensorsBlocksAndBansWhatThePlayerSendsAndWhatOthersSend) {
    SignIn("device-salem", "Salem");
    AwaitJoined();
    Peer mona = NewPeer("Mona");
    hub.Send("7mar");  // censored: sent as "***"
    hub.Send("shit");  // blocked: nothing is sent
    // Waiting here fixes the order: the censored message has come back before Mona speaks.
    AwaitShown(1);
    mona.Say("shit");  // shown as "***"
    hub.Send("kys");   // bans the sender
    hub.Send("after the ban");
    mona.Say("still talking");
    AwaitShown(3);
    EXPECT_THAT(Texts(), ElementsAre("Me: ***", "Mona: ***", "Mona: still talking"));
}

// The new sign-in clears the window and reads the history again under the new id. "Me" is decided
// by the current account, so the first account's message now carries its name.
TEST_F(ChatHub, AnotherSignInStartsTheChatAgainAsTheNewAccount) {
    SignIn("device-first", "First");
    AwaitJoined();
    hub.Send("from the first");
    AwaitShown(1);
    int cleared = 0;
    hub.OnChatCleared.Add([&] { ++cleared; });

    const auto second = SignIn("device-second", "Second");
    AwaitJoined();
    EXPECT_GT(cleared, 0);
    EXPECT_EQ(hub.PlayerId(), second->userId);
    hub.Send("from the second");
    AwaitShown(2);
    // The first account's message is someone else's now; the new one's is "Me".
    EXPECT_THAT(Texts(), ElementsAre("First: from the first", "Me: from the second"));
}

// Thirty messages fill the window, and the 31st pushes out m1. That makes 32 events: 30 additions,
// one removal and the last addition, with the removal before it so that the window never holds 31.
// The handlers are added after the join, so a history load is not counted.
TEST_F(ChatHub, TheWindowKeepsTheLastThirtyRemovingTheOldestFirst) {
    SignIn("device-salem", "Salem");
    AwaitJoined();
    std::vector<std::string> events;
    hub.OnOldestMessageRemoved.Add([&] { events.push_back("removed"); });
    hub.OnMessageAdded.Add([&](const ChatUIMessage& message) { events.push_back(message.message); });
    Peer mona = NewPeer("Mona");
    for (int i = 1; i <= 10; ++i) mona.Say("m" + std::to_string(i));
    Peer omar = NewPeer("Omar");
    for (int i = 11; i <= 20; ++i) omar.Say("m" + std::to_string(i));
    Peer lina = NewPeer("Lina");
    for (int i = 21; i <= 30; ++i) lina.Say("m" + std::to_string(i));
    AwaitShown(30);
    Peer sami = NewPeer("Sami");
    sami.Say("m31");
    AwaitNetwork(*this, [&] { return events.size() >= 32; });
    EXPECT_EQ(hub.CurrentMessages().size(), 30u);
    EXPECT_EQ(hub.CurrentMessages().front().message, "m2");
    EXPECT_THAT(std::vector(events.end() - 2, events.end()), ElementsAre("removed", "m31"));
}

TEST_F(ChatHub, ARoomEnteredWhileTheGlobalJoinWaitedGetsNoGlobalHistory) {
    Peer mona = NewPeer("Mona");
    // Gives the global history something to show if the late join were allowed to load it.
    mona.Say("global talk");
    SignIn("device-salem", "Salem");
    // Start-up switches to global and starts connecting; the room comes before the join is done.
    ASSERT_TRUE(RunUntil([&] { return hub.ActiveChannel() == "Global"; }));
    hub.UseRoomChat("Dunes");
    RunFor(2);
    // The room's name becomes a channel name with the prefix "Room_".
    EXPECT_EQ(hub.ActiveChannel(), "Room_Dunes");
    EXPECT_THAT(Texts(), IsEmpty());
    EXPECT_EQ(LogWatcher::Count("[Chat] Loaded"), 0);
}

// The drive screen's chat holds the button first and the window second, and the unread dot is the
// button's last child. While the window is inactive, messages only raise the count and light the
// dot. Opening it reads the history again, which fills the list with the two messages.
TEST_F(ChatHub, OpeningTheWindowShowsWhatTheDotCountedAndHidesTheDot) {
    Object& chat = BuildDriveChat();
    Object& button = *chat.Child(0);
    Object& window = *chat.Child(1);
    // The children are found by position, so this stops the test if their order has changed.
    ASSERT_EQ(window.name, "Chat Window");
    Object& dot = *button.Child(button.ChildCount() - 1);
    SignIn("device-salem", "Salem");
    AwaitJoined();
    Peer mona = NewPeer("Mona");
    mona.Say("first");
    mona.Say("second");
    AwaitShown(2);
    EXPECT_TRUE(dot.IsActiveSelf());

    window.SetActive(true);
    AwaitJoined();
    RunFor(0.5);
    EXPECT_FALSE(dot.IsActiveSelf());
    const Object& list = *window.Get<ChatUIController>()->chatContent;
    ASSERT_EQ(list.ChildCount(), 2);
    EXPECT_EQ(list.Child(1)->GetInChildren<MessageItem>()->messageText->GetText(), "second");

    // With the window open, a new message adds a bubble and no unread count.
    hub.Send("third");
    AwaitNetwork(*this, [&] { return list.ChildCount() == 3; });
    EXPECT_EQ(list.Child(2)->name, "Own Message");
    EXPECT_EQ(hub.UnreadCount(), 0);
}

/// The server's clock, which a test moves on to run tokens out.
std::atomic<std::int64_t> serverSeconds = 0;

// The time is set before the options are returned, so the backend starts at the present. From then
// on its clock stands still until a test moves it.
backend::BackendOptions HourLongTokens() {
    serverSeconds = DateTime::UtcNow().UnixSeconds();
    return {.tokenLifetime = std::chrono::hours(1), .clock = [] { return DateTime::FromUnixSeconds(serverSeconds); }};
}

class ExpiringChatHub : public ChatHub {
protected:
    ExpiringChatHub() : ChatHub(HourLongTokens()) {}
};

// Two hours exceed the one-hour lifetime, so the socket closes. Mona's message comes while the hub
// is offline and can reach it only through the history read after the refresh. The final list
// holds "before" once, so that reload replaced the old messages and did not add to them.
TEST_F(ExpiringChatHub, TheGlobalChatConnectsAgainWithTheRefreshedSessionAfterItsTokenRanOut) {
    SignIn("device-salem", "Salem");
    AwaitJoined();
    hub.Send("before");
    AwaitShown(1);
    // The server's clock runs the token out first, and the server closes the socket.
    serverSeconds += 2 * 3600;
    AwaitNetwork(*this, [] { return LogWatcher::Count("[Chat] The chat socket closed") > 0; });
    // She signs in after the clock has moved, so her own token is still valid.
    Peer mona = NewPeer("Mona");
    mona.Say("while you were away");

    EXPECT_TRUE(Finish(NakamaSessionHolder::RefreshSessionAsync()));
    AwaitJoined();
    hub.Send("back");
    AwaitShown(3);
    mona.Say("welcome back");
    AwaitShown(4);
    EXPECT_THAT(Texts(), ElementsAre("Me: before", "Mona: while you were away", "Me: back", "Mona: welcome back"));
}

// The hour, and even the day of 21:30 UTC, depends on the machine's time zone, so patterns are
// compared and not fixed texts. Eight days apart, the two times differ in date in any zone.
TEST(ChatBubble, TheTimeShowsTheDayOnlyWhenItIsNotToday) {
    const DateTime now = *DateTime::Parse("2031-05-06T12:00:00Z");
    const std::int64_t earlier = DateTime::Parse("2031-04-28T21:30:00Z")->UnixMilliseconds();
    const std::string today = MessageItem::FormatTime(now.UnixMilliseconds(), now);
    EXPECT_THAT(today, MatchesRegex("[01][0-9]:[0-5][0-9] (AM|PM)"));
    EXPECT_THAT(MessageItem::FormatTime(earlier, now),
                MatchesRegex("[0-3][0-9] [A-Z][a-z][a-z]  [01][0-9]:[0-5][0-9] (AM|PM)"));
}

/// The hub in a room of a real room server, beside another member on raw connections.
class RoomChatHub : public ChatHub {
protected:
    RoomChatHub() {
        Settings::Current().roomsAddress = fmt::format("127.0.0.1:{}", rooms.Port());
        rooms::Client& client = rooms::Client::Get();
        client.address = Settings::Current().roomsAddress;
        client.gameVersion = "1";
        client.seatSecret = "local-seat-secret";
        client.ticketSource = MultiplayerManager::FetchRoomTicket;
    }

    /// Signs in, enters the room as that account and waits for the hub to hold its channel.
    void EnterRoom() {
        const auto session = SignIn("device-salem", "Salem");
        rooms::Client& client = rooms::Client::Get();
        client.userId = session->userId;
        client.Connect();
        AwaitNetwork(*this, [&] { return client.IsReady(); });
        client.CreateRoom("Dunes", {.emptyRoomTtlMs = 60'000});
        AwaitNetwork(*this, [&] { return client.InRoom(); });
        AwaitNetwork(*this, [] { return LogWatcher::Count("Room_Dunes : True") > 0; });
    }

    /// Another member, without a ticket: a seat in the room and a chat connection that holds its channel.
    void SeatMona() {
        const auto seated = monaSeat.Enter({.name = "Dunes", .applicant = {.userId = "mona-id", .secret = "m"}});
        ASSERT_TRUE(seated);
        monaId = seated->userId;
        ASSERT_TRUE(monaChat.ChatHello("mona-id", "m"));
        monaChat.Send(rooms::request::Subscribe{{"Room_Dunes"}});
        monaChat.Settle();
    }

    void MonaSays(const std::string& text, const std::string& claimedId = {}) {
        ChatMessageData record("Mona", text, claimedId.empty() ? monaId : claimedId);
        monaChat.Send(rooms::request::Publish{"Room_Dunes", record.ToJson()});
        monaChat.Settle();
    }

    /// The room server believes the backend about accounts, as the game's private one does.
    rooms::RoomServer rooms{{.port = 0, .tickets = {.publicKeys = {server.RoomTicketKey()}}}};
    std::string monaId;
    RawRoomPeer monaSeat{rooms.Port()};
    RawRoomPeer monaChat{rooms.Port()};
};

// Runs after EnterRoom has made the room. The forged record is sent before "hi Mona", so once that
// reply is shown the forgery would have been too. The sender id that Mona receives is the player's
// account id.
TEST_F(RoomChatHub, TheRoomsChannelCarriesItsMembersMessagesAndDropsForgedOnes) {
    EnterRoom();
    EXPECT_EQ(hub.ActiveChannel(), "Room_Dunes");
    SeatMona();
    MonaSays("هلا salem");
    MonaSays("I am Salem", hub.PlayerId());
    AwaitNetwork(*this, [&] { return !shown.empty(); });
    hub.Send("hi Mona");
    AwaitNetwork(*this, [&] { return shown.size() >= 2; });
    EXPECT_THAT(Texts(), ElementsAre("Mona: هلا salem", "Me: hi Mona"));
    EXPECT_EQ(rooms::Client::Get().KnownAs(), hub.PlayerId());

    // Mona hears the local player under the account's id, which the backend's ticket proved.
    monaChat.Settle();
    const auto heard = monaChat.Received<rooms::notice::ChatMessages>();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back().senders, std::vector<std::string>{hub.PlayerId()});

    // Broken bytes from a peer read as U+FFFD, in the name and in the text alike.
    monaChat.Send(rooms::request::Publish{
        "Room_Dunes", "{\"sender\":\"Mo\xFFna\",\"message\":\"hi\xC3\",\"playerID\":\"" + monaId + "\",\"time\":1}"});
    monaChat.Settle();
    AwaitNetwork(*this, [&] { return shown.size() >= 3; });
    EXPECT_EQ(Texts().back(), "Mo\uFFFDna: hi\uFFFD");

    // Leaving the room brings the global channel back.
    rooms::Client::Get().LeaveRoom(false);
    AwaitNetwork(*this, [&] { return hub.ActiveChannel() == "Global"; });
    AwaitJoined();
}

}  // namespace
