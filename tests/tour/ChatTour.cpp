/*
 * Plays the chat twice against scripted players: from the garage on the backend's global channel,
 * then in a drive on the channel of a room. The peers speak over raw connections, while the game
 * under test receives their texts through its own ChatManager. Each test waits on that manager
 * before a picture: the unread count while the chat is shut, the size of the message list once it
 * is open.
 */
#include <stdexcept>

#include "engine/input/InputFeed.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Settings.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/shell/session/GameManager.h"
#include "game/social/chat/ChatManager.h"
#include "game/social/chat/ChatMessageData.h"
#include "net/backend/Endpoint.h"
#include "net/rooms/Client.h"
#include "support/OnlineGame.h"
#include "support/RawChatSocket.h"
#include "support/RawRoomPeer.h"
#include "support/TestBackend.h"
#include "tour/Tour.h"

namespace {

/// Another player on the game's own backend, joined to the global channel.
class ChatPeer {
public:
    // The steps depend on each other: the socket needs the token of the session, and Say needs the
    // channel id that joining returns. An account that the backend does not know yet is created,
    // so the tour needs no prepared players.
    explicit ChatPeer(const std::string& name) {
        const uint16_t port = backend::Endpoint::Parse(Settings::Current().backendAddress).port;
        session = Finish(BackendClientFor(port)->SignInWithDevice("tour-" + name, backend::IfUnknown::Create, name));
        socket = std::make_unique<RawChatSocket>(port, Bearer(session->authToken));
        channel = socket->Join("Global");
    }

    void Say(const std::string& text) {
        // The content is a whole record in JSON, not the bare text: the sender's name and id
        // travel inside it.
        const ChatMessageData record(session->username, text, session->userId);
        socket->Call({{"channel_message_send", {{"channel_id", channel}, {"content", record.ToJson()}}}});
    }

private:
    backend::SessionPtr session;
    std::unique_ptr<RawChatSocket> socket;
    std::string channel;
};

}  // namespace

TEST_P(Tour, GarageChat) {
    game.StartInGarage();
    // A hub that exists but has no player id yet does not count as ready.
    game.Await("the chat hub", [] { return ChatManager::Instance() && !ChatManager::Instance()->PlayerId().empty(); });
    ChatPeer mona("Mona");
    ChatPeer sultan("سلطان");
    mona.Say("Anyone up for a night run on the coast road?");
    sultan.Say("أنا جاهز، نلتقي عند الميناء");
    mona.Say("Yalla! الساعة 9 tonight");
    game.Await("the messages", [] { return ChatManager::Instance()->UnreadCount() >= 3; });
    Shoot("chat-dot");

    game.Tap("Chat").Await("the history", [] { return ChatManager::Instance()->CurrentMessages().size() >= 3; });
    game.Type("chat.placeholder", "On my way, saving you a spot").Tap("Send");
    // Three texts from the peers and the player's own make four, so the wait ends only when the
    // sent text has reached the list.
    game.Await("the echo", [] { return ChatManager::Instance()->CurrentMessages().size() >= 4; });
    sultan.Say("ممتاز 👍");
    game.Await("the answer", [] { return ChatManager::Instance()->CurrentMessages().size() >= 5; });
    Shoot("chat-garage");
}

namespace {

/// Another member of the room, seated there and chatting beside it.
class RoomPeer {
public:
    // Two connections to the same server: one takes the seat in the room, the other only chats.
    RoomPeer(uint16_t port, const std::string& name) : seat(port), chat(port) {
        const auto joined =
            seat.Enter({.name = "Dunes",
                        .code = "7351",
                        .applicant = {.userId = "tour-" + name, .secret = "secret-" + name, .nickname = name}});
        if (!joined) throw std::runtime_error("The room did not seat " + name + ".");
        // Without a backend's ticket the room knows the peer by an id of its own, which it stamps on every text.
        knownAs = joined->userId;
        // The chat connection signs in with the same id and secret as the applicant above, so for
        // Faisal both give "tour-Faisal" and "secret-Faisal".
        chat.ChatHello("tour-" + name, "secret-" + name);
        chat.Send(rooms::request::Subscribe{{"Room_Dunes"}});
        chat.Settle();
        // The parameter hides the member of the same name, hence the explicit this.
        this->name = name;
    }

    void Say(const std::string& text) {
        const ChatMessageData record(name, text, knownAs);
        chat.Send(rooms::request::Publish{"Room_Dunes", record.ToJson()});
        chat.Settle();
    }

private:
    RawRoomPeer seat;
    RawRoomPeer chat;
    std::string name;
    std::string knownAs;
};

}  // namespace

TEST_P(Tour, DriveChat) {
    game.StartInGarage();
    OnlineGame online(game);
    online.EnterLobby();
    // The name and the code must stay equal to those that RoomPeer enters with, or its constructor
    // throws.
    game.Tap("New Room").Type("Room Name", "Dunes").Tap("online.players/Next").Type("New Code", "7351").Tap("Create");
    game.AwaitSight("Waiting Room");
    RoomPeer faisal(online.ServerPort(), "Faisal");
    RoomPeer noura(online.ServerPort(), "نورة");
    online.Wait([&] { return game.Sees("3/4"); });
    game.Tap("online.start");
    // Both peers subscribed in their constructors; they speak only after the game has made the
    // room's channel its active one, so that their texts count as unread there.
    online.Wait([] { return ChatManager::Instance()->ActiveChannel() == "Room_Dunes"; });
    game.AwaitSight("Global Chat/Chat");

    faisal.Say("Meet at the dunes, follow me");
    noura.Say("تمام، أنا وراك");
    online.Wait([] { return ChatManager::Instance()->UnreadCount() >= 2; });
    Shoot("drive-chat-dot");

    game.Tap("Global Chat/Chat");
    // Opening the chat brings the count back to zero; the list below then holds the two texts of
    // the peers and the player's own.
    online.Wait([] { return ChatManager::Instance()->UnreadCount() == 0; });
    game.Type("chat.placeholder", "Coming, 2 minutes");
    game.Tap("Send");
    online.Wait([] { return ChatManager::Instance()->CurrentMessages().size() >= 3; });
    Shoot("drive-chat");

    // The gas key, held while the field has the focus, types and does not drive the car.
    game.Tap("chat.placeholder");
    input::feed::KeyDown(Key::W);
    game.RunFor(1.5);
    input::feed::KeyUp(Key::W);
    // The length of the velocity covers motion in any direction, and the small limit leaves room
    // for a resting body that is not perfectly still.
    EXPECT_LT(glm::length(GameManager::Instance()->car->Get<RigidBody>()->Velocity()), 0.5f);
}
