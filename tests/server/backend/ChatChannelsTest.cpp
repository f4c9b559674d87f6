/*
 * Checks the chat server over raw sockets, and its message history through the client. A test
 * signs guests in, opens sockets with their tokens, joins a channel and then sends frames, each
 * answered with a result or an error code. Channel messages that arrive while a socket waits for
 * an answer are set aside in its pushed list, which Messages reads first. The server takes its
 * time from serverSeconds, so a test expires tokens by adding to it.
 */
#include <atomic>

#include <gmock/gmock.h>

#include "support/RawChatSocket.h"
#include "support/TestBackend.h"

using namespace backend;
using namespace testing;
using enum IfUnknown;
using nlohmann::json;

namespace {

/// The server's clock, which a test moves on to expire tokens.
std::atomic<std::int64_t> serverSeconds = 0;

// Only status and code are compared; the message is printed to explain a mismatch.
MATCHER_P2(IsRefusal, httpStatus, grpcCode, "") {
    *result_listener << arg.httpStatus << '/' << static_cast<int>(arg.grpcCode) << ' ' << arg.what();
    return arg.IsApi() && arg.httpStatus == httpStatus && static_cast<int>(arg.grpcCode) == grpcCode;
}

/// The gRPC code of a refused frame; 0 for an answer.
int ErrorCode(const json& answer) {
    // The pointer looks inside the error object, and the default of 0 covers answers that have
    // none.
    return answer.value("/error/code"_json_pointer, 0);
}

// The content is itself JSON text carried in a string, which the server has to parse separately
// from the frame around it.
json Send(const std::string& channelId, const std::string& content) {
    return {{"channel_message_send", {{"channel_id", channelId}, {"content", content}}}};
}

// Each test gets its own server with tokens that last an hour. SmallChatServer passes tighter chat
// options through the constructor.
class ChatServer : public Test {
protected:
    explicit ChatServer(ChatOptions chat = {})
        : server({.tokenLifetime = std::chrono::hours(1), .chat = std::move(chat), .clock = [] {
                      // Read anew on each call, so a change to serverSeconds counts at once for a
                      // server that is already running.
                      return DateTime::FromUnixSeconds(serverSeconds);
                  }}) {
        // Undoes what an earlier test added. It runs after the server is built but before the test
        // body, so no token is issued on the old time.
        serverSeconds = DateTime::UtcNow().UnixSeconds();
    }

    SessionPtr Guest(const std::string& name) {
        return Finish(client->SignInWithDevice("device-" + name, Create, name));
    }

    std::unique_ptr<RawChatSocket> SocketOf(const SessionPtr& session) {
        auto socket = std::make_unique<RawChatSocket>(server.Port(), Bearer(session->authToken));
        // 101 means that the switch to a WebSocket was accepted. On another status the refusal's
        // body is printed, and the socket is returned all the same.
        EXPECT_EQ(socket->status, 101) << socket->refusal.dump();
        return socket;
    }

    /// The channel messages that the socket reads, the ones that came while it waited for answers first.
    static std::vector<json> Messages(RawChatSocket& socket, std::size_t count) {
        std::vector<json> messages;
        // Takes the set-aside frames and leaves the list empty, so no message is seen twice.
        // Frames still here when the count is reached are dropped on return, so a caller should
        // ask for all the messages it expects up to that point.
        std::vector<json> frames = std::exchange(socket.pushed, {});
        while (messages.size() < count) {
            if (frames.empty()) {
                const std::optional<json> frame = socket.Read();
                // With no further frame the result is shorter than asked for, so callers check its
                // size before they index it.
                if (!frame) break;
                frames.push_back(*frame);
            }
            // Frames of other kinds are skipped and do not count.
            if (frames.front().contains("channel_message")) messages.push_back(frames.front()["channel_message"]);
            frames.erase(frames.begin());
        }
        return messages;
    }

    TestBackend server;
    std::shared_ptr<Client> client = BackendClientFor(server.Port());
};

TEST_F(ChatServer, MessagesReachEveryJoinedSocketInOrderWithTheSenderStampedAndStayInTheHistory) {
    const SessionPtr salem = Guest("سالم");
    const SessionPtr mona = Guest("mona");
    const auto salemSocket = SocketOf(salem);
    const auto monaSocket = SocketOf(mona);
    const std::string channel = salemSocket->Join("Global");
    // Sends the join by hand, where Join would return only the channel's id, to check the whole
    // answer.
    const json joined = monaSocket->Call({{"channel_join", {{"target", "Global"}, {"type", 1}}}});
    EXPECT_EQ(joined["channel"]["id"], channel);
    EXPECT_EQ(joined["channel"]["self"]["user_id"], mona->userId);
    EXPECT_EQ(joined["channel"]["self"]["username"], "mona");

    // The record claims to come from Mona; the server says who sent it.
    const json ack = salemSocket->Call(Send(channel, R"({"message":"مرحبا hi","playerID":")" + mona->userId + "\"}"));
    EXPECT_EQ(ack["channel_message_ack"]["username"], "سالم");
    EXPECT_TRUE(ack["channel_message_ack"]["persistent"]);
    monaSocket->Call(Send(channel, R"({"message":"second"})"));

    // The sender's own socket gets the messages too, in the same order as the other one.
    for (RawChatSocket* socket : {salemSocket.get(), monaSocket.get()}) {
        const std::vector<json> messages = Messages(*socket, 2);
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[0]["sender_id"], salem->userId);
        EXPECT_EQ(messages[0]["username"], "سالم");
        EXPECT_EQ(messages[0]["message_id"], ack["channel_message_ack"]["message_id"]);
        EXPECT_EQ(messages[1]["sender_id"], mona->userId);
    }

    // With false as its last argument the listing starts from the newest message. A page of one
    // gives "second", and its cursor leads on to the older message.
    const ChannelMessagePage newest = Finish(client->ListChannelMessages(mona, channel, 1, false));
    ASSERT_THAT(newest.messages, SizeIs(1));
    EXPECT_EQ(newest.messages[0].content, R"({"message":"second"})");
    const ChannelMessagePage older = Finish(client->ListChannelMessages(mona, channel, 10, false, newest.nextCursor));
    ASSERT_THAT(older.messages, SizeIs(1));
    EXPECT_EQ(older.messages[0].senderId, salem->userId);
    EXPECT_EQ(older.messages[0].messageId, ack["channel_message_ack"]["message_id"].get<std::string>());
    EXPECT_THAT(older.messages[0].createTime,
                MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[.][0-9]{3}Z"));
    // An empty cursor marks the end of the history.
    EXPECT_EQ(older.nextCursor, "");
    // With true the same history comes oldest first, so Salem's message leads.
    const ChannelMessagePage forward = Finish(client->ListChannelMessages(mona, channel, 10, true));
    ASSERT_THAT(forward.messages, SizeIs(2));
    EXPECT_EQ(forward.messages[0].senderId, salem->userId);
}

TEST_F(ChatServer, TheSocketRefusesMissingForgedAndExpiredTokensPlainRequestsAndANinthSocket) {
    const SessionPtr player = Guest("player");
    EXPECT_EQ(RawChatSocket(server.Port(), "").status, 401);
    std::string forged = player->authToken;
    // Changes the last character to one that is sure to differ: an A becomes B, anything else
    // becomes A.
    forged.back() = forged.back() == 'A' ? 'B' : 'A';
    const RawChatSocket forgedSocket(server.Port(), Bearer(forged));
    EXPECT_EQ(forgedSocket.status, 401);
    EXPECT_EQ(forgedSocket.refusal["code"], 16);
    // The same valid token, but false makes it a plain request without the upgrade, so only that
    // can be what is refused.
    const RawChatSocket plain(server.Port(), Bearer(player->authToken), false);
    EXPECT_EQ(plain.status, 400);
    EXPECT_EQ(plain.refusal["code"], 3);

    std::vector<std::unique_ptr<RawChatSocket>> sockets;
    // Eight sockets are the most that one player may hold at once; SocketOf checks that each of
    // them opens.
    for (int i = 0; i < 8; ++i) sockets.push_back(SocketOf(player));
    const RawChatSocket ninth(server.Port(), Bearer(player->authToken));
    EXPECT_EQ(ninth.status, 429);
    EXPECT_EQ(ninth.refusal["code"], 8);
    sockets.pop_back();
    // The closed socket gives its place back once the server has seen it go.
    std::unique_ptr<RawChatSocket> again;
    // Tries for up to 100 times 20 milliseconds, about two seconds, because the server notices a
    // closed socket only after a while.
    for (int attempt = 0; attempt < 100; ++attempt) {
        again = std::make_unique<RawChatSocket>(server.Port(), Bearer(player->authToken));
        if (again->status == 101) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(again->status, 101);

    // Two hours on, past the token's one hour. The very token that has just opened sockets is now
    // refused.
    serverSeconds += 2 * 3600;
    EXPECT_EQ(RawChatSocket(server.Port(), Bearer(player->authToken)).status, 401);
}

TEST_F(ChatServer, FramesOutsideTheRulesAreRefusedAndTheOthersChatOn) {
    const SessionPtr hostile = Guest("hostile");
    const SessionPtr honest = Guest("honest");
    const auto socket = SocketOf(hostile);
    const auto honestSocket = SocketOf(honest);
    const std::string channel = honestSocket->Join("Global");

    // This socket has joined nothing yet. A code of 0 expects an answer without an error, which
    // includes leaving a channel it was never in.
    const struct {
        json frame;
        int code;
    } cases[] = {
        {Send(channel, R"({"message":"hi"})"), 7},  // not joined on this socket
        {{{"channel_join", {{"target", "Secret"}, {"type", 1}}}}, 5},
        {{{"channel_join", {{"target", "Global"}, {"type", 2}}}}, 3},
        {{{"channel_join", {{"target", 5}, {"type", 1}}}}, 3},
        {{{"channel_steal", json::object()}}, 12},
        {{{"ping", json::object()}}, 0},
        {{{"channel_leave", {{"channel_id", "room.Nowhere"}}}}, 0},
    };
    for (const auto& [frame, code] : cases) EXPECT_EQ(ErrorCode(socket->Call(frame)), code) << frame.dump();
    EXPECT_TRUE(socket->Call({{"ping", json::object()}}).contains("pong"));

    // Joins first, so that the refusals that follow are about the content and not about
    // membership.
    socket->Join("Global");
    EXPECT_EQ(ErrorCode(socket->Call(Send(channel, "not json"))), 3);
    EXPECT_EQ(ErrorCode(socket->Call(Send(channel, "[1, 2]"))), 3);
    // 17 KiB of content draws an error answer and the socket lives on, unlike the frame of 33 KiB
    // in the next test, which ends it.
    EXPECT_EQ(ErrorCode(socket->Call(Send(channel, R"({"m":")" + std::string(17 << 10, 'x') + "\"}"))), 3);
    int refused = 0;
    // Ten of the twelve messages get through and two are refused with code 8. The messages refused
    // earlier must not have counted towards the ten.
    for (int i = 0; i < 12; ++i) refused += ErrorCode(socket->Call(Send(channel, R"({"flood":1})"))) == 8;
    EXPECT_EQ(refused, 2);

    // Honest Mona's socket saw the ten that got through, and her own message goes on.
    honestSocket->Call(Send(channel, R"({"message":"still here"})"));
    // Ten messages of the flood and her own one. That hers goes through shows that one player's
    // flood does not use up another's allowance.
    const std::vector<json> seen = Messages(*honestSocket, 11);
    ASSERT_EQ(seen.size(), 11u);
    EXPECT_EQ(seen.back()["content"], R"({"message":"still here"})");
}

TEST_F(ChatServer, FramesThatAreNoJsonTextEndTheSocketWithTheirCloseCode) {
    const SessionPtr player = Guest("player");
    // The binary frame holds valid JSON and is refused for its type alone; the last frame is valid
    // JSON too and is refused for its size, 33 KiB of padding.
    const struct {
        bool binary;
        std::string frame;
        int closeCode;
    } cases[] = {
        {true, R"({"ping":{}})", 1003},
        {false, "[1]", 1007},
        {false, "{\"ping\":", 1007},
        {false, R"({"ping":{},"pad":")" + std::string(33 << 10, 'x') + "\"}", 1009},
    };
    for (const auto& [binary, frame, closeCode] : cases) {
        // A new socket for each case, since the frame before has ended its own.
        const auto socket = SocketOf(player);
        binary ? socket->SendBinary(frame) : socket->SendText(frame);
        EXPECT_EQ(socket->CloseCode(), closeCode) << frame.substr(0, 20);
    }
}

TEST_F(ChatServer, ASocketClosedWithFramesPiledUpFinishesTheOneUnderWayAndTheOthersChatOn) {
    const SessionPtr honest = Guest("honest");
    const auto honestSocket = SocketOf(honest);
    const std::string channel = honestSocket->Join("Global");
    // About 15,000 bytes, large enough to pile up at a reader that does not read, yet below the
    // size at which content is refused.
    const std::string bulky = json{{"m", std::string(15'000, 'x')}}.dump();
    const struct {
        bool binary;
        std::string frame;
        int closeCode;
    } cases[] = {{true, R"({"ping":{}})", 1003}, {false, "[1]", 1007}};
    int round = 0;
    for (const auto& [binary, frame, closeCode] : cases) {
        ++round;
        const SessionPtr reader = Guest(fmt::format("reader{}", round));
        RawChatSocket stalled(server.Port(), Bearer(reader->authToken), true, true);
        stalled.Join("Global");
        // It reads nothing, so that the server's frames to it queue behind the one it is writing.
        for (int talker = 0; talker < 3; ++talker) {
            // Three talkers with ten messages each stay within the limit per player and still
            // queue 30 messages, some 450,000 bytes, for the stalled socket. The round is part of
            // the names, so each round has new players with a fresh allowance.
            const auto talking = SocketOf(Guest(fmt::format("talker{}.{}", round, talker)));
            talking->Join("Global");
            for (int message = 0; message < 10; ++message) talking->Call(Send(channel, bulky));
        }
        // Once the honest socket has all 30, the server has handed them out. It also empties that
        // socket, so the next message read from it is the one sent at the end of the round.
        ASSERT_THAT(Messages(*honestSocket, 30), SizeIs(30));
        binary ? stalled.SendBinary(frame) : stalled.SendText(frame);
        // The close code has to reach the client even though the server still had frames queued
        // for it.
        EXPECT_EQ(stalled.CloseCode(), closeCode);

        honestSocket->Call(Send(channel, R"({"message":"still here"})"));
        const std::vector<json> seen = Messages(*honestSocket, 1);
        ASSERT_THAT(seen, SizeIs(1));
        EXPECT_EQ(seen[0]["content"], R"({"message":"still here"})");
    }
}

TEST_F(ChatServer, TheHistoryIsForThoseWhoJoinedItOnASocket) {
    const SessionPtr reader = Guest("reader");
    const SessionPtr writer = Guest("writer");
    const auto writerSocket = SocketOf(writer);
    const std::string channel = writerSocket->Join("Global");
    writerSocket->Call(Send(channel, R"({"message":"for members"})"));

    // The token is valid and the channel exists; the reader just never joined it.
    EXPECT_THAT(FailureOf(client->ListChannelMessages(reader, channel, 10, false)), IsRefusal(403, 7));
    EXPECT_THAT(FailureOf(client->ListChannelMessages(writer, "room.Secret", 10, false)), IsRefusal(404, 5));
    // The writer has joined this channel, so only the malformed cursor can be refused here.
    EXPECT_THAT(FailureOf(client->ListChannelMessages(writer, channel, 10, false, "x1")), IsRefusal(400, 3));

    const auto readerSocket = SocketOf(reader);
    readerSocket->Join("Global");
    // The message was sent before the reader joined, and the history shows it nonetheless.
    EXPECT_THAT(Finish(client->ListChannelMessages(reader, channel, 10, false)).messages, SizeIs(1));
    // Leaving takes the right to read away again, so having once been a member is not enough.
    readerSocket->Call({{"channel_leave", {{"channel_id", channel}}}});
    EXPECT_THAT(FailureOf(client->ListChannelMessages(reader, channel, 10, false)), IsRefusal(403, 7));
}

TEST_F(ChatServer, DeletingAnAccountClosesItsSocketsAndTakesItsMessages) {
    const SessionPtr leaver = Guest("leaver");
    const SessionPtr stayer = Guest("stayer");
    const auto leaverSocket = SocketOf(leaver);
    const auto stayerSocket = SocketOf(stayer);
    const std::string channel = leaverSocket->Join("Global");
    stayerSocket->Join("Global");
    leaverSocket->Call(Send(channel, R"({"message":"bye"})"));
    stayerSocket->Call(Send(channel, R"({"message":"stay"})"));

    Finish(client->DeleteAccount(leaver));
    // Any close code will do; the test does not pin down which one the server sends.
    EXPECT_NE(leaverSocket->CloseCode(), 0);
    // Of the two messages only the stayer's is left, so the deletion removed the leaver's from the
    // stored history as well.
    const ChannelMessagePage left = Finish(client->ListChannelMessages(stayer, channel, 10, false));
    ASSERT_THAT(left.messages, SizeIs(1));
    EXPECT_EQ(left.messages[0].senderId, stayer->userId);
}

TEST_F(ChatServer, EndingASessionClosesItsSocketsAndNoOtherSessions) {
    // One player on three devices, each signed in with the password.
    const auto signIn = [&](const std::string& password) {
        // The first call creates the account and the later ones open it again, which gives one
        // player several sessions.
        return Finish(client->SignInWithEmail("omar@example.com", password, Create, "omar"));
    };
    const SessionPtr phone = signIn("first password");
    const SessionPtr tablet = signIn("first password");
    const SessionPtr laptop = signIn("first password");
    const auto phoneSocket = SocketOf(phone);
    const auto tabletSocket = SocketOf(tablet);
    const auto laptopSocket = SocketOf(laptop);
    const std::string channel = tabletSocket->Join("Global");
    const auto chatsOn = [&](RawChatSocket& socket) {
        return socket.Call({{"ping", json::object()}}).contains("pong");
    };

    // Logging out ends the phone's session alone. The pings that follow prove that the other two
    // sockets still answer.
    Finish(client->Logout(phone));
    EXPECT_NE(phoneSocket->CloseCode(), 0);
    EXPECT_TRUE(chatsOn(*tabletSocket));
    EXPECT_TRUE(chatsOn(*laptopSocket));

    // A new password ends the sessions of the other devices.
    Finish(client->LinkEmail(tablet, "omar@example.com", "second password", "first password"));
    // The laptop's session ends because the password changed, while the tablet, which made the
    // change, keeps its own.
    EXPECT_NE(laptopSocket->CloseCode(), 0);
    EXPECT_TRUE(chatsOn(*tabletSocket));

    // The token's hour runs out; a player who signs in then chats on.
    serverSeconds += 3600;
    const SessionPtr later = signIn("second password");
    const auto laterSocket = SocketOf(later);
    // The tablet's socket was opened with a valid token and is closed once that token runs out, so
    // the expiry holds for open sockets as well as for new ones.
    EXPECT_NE(tabletSocket->CloseCode(), 0);
    laterSocket->Join("Global");
    EXPECT_EQ(ErrorCode(laterSocket->Call(Send(channel, R"({"message":"back"})"))), 0);
}

class SmallChatServer : public ChatServer {
protected:
    // One channel to a socket and three kept messages, so that a test reaches both limits with a
    // few calls.
    SmallChatServer() : ChatServer({.channels = {"Global", "Trade"}, .channelsPerSocket = 1, .keptMessages = 3}) {}
};

TEST_F(SmallChatServer, AChannelKeepsItsNewestMessagesAndASocketItsShareOfChannels) {
    const SessionPtr player = Guest("player");
    const auto socket = SocketOf(player);
    const std::string channel = socket->Join("Global");
    // Global has taken the socket's only place, so Trade is refused. Joining Global once more is
    // fine, as it needs no second place.
    EXPECT_EQ(ErrorCode(socket->Call({{"channel_join", {{"target", "Trade"}, {"type", 1}}}})), 8);
    EXPECT_EQ(ErrorCode(socket->Call({{"channel_join", {{"target", "Global"}, {"type", 1}}}})), 0);
    for (int i = 1; i <= 5; ++i) socket->Call(Send(channel, fmt::format(R"({{"n":{}}})", i)));

    // Asks for up to 100 messages and gets three: of the five sent, 1 and 2 were dropped, and the
    // oldest kept, 3, comes first.
    const ChannelMessagePage kept = Finish(client->ListChannelMessages(player, channel, 100, true));
    ASSERT_THAT(kept.messages, SizeIs(3));
    EXPECT_EQ(kept.messages[0].content, R"({"n":3})");
    EXPECT_EQ(kept.messages[2].content, R"({"n":5})");
}

}  // namespace
