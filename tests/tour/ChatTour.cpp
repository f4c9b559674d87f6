#include "engine/platform/Settings.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "game/social/chat/ChatManager.h"
#include "game/social/chat/ChatMessageData.h"
#include "net/backend/Endpoint.h"
#include "support/RawChatSocket.h"
#include "support/TestBackend.h"
#include "tour/Tour.h"

namespace {

/// Another player on the game's own backend, joined to the global channel.
class ChatPeer {
public:
    explicit ChatPeer(const std::string& name) {
        const uint16_t port = backend::Endpoint::Parse(Settings::Current().backendAddress).port;
        session = Finish(BackendClientFor(port)->SignInWithDevice("tour-" + name, backend::IfUnknown::Create, name));
        socket = std::make_unique<RawChatSocket>(port, Bearer(session->authToken));
        channel = socket->Join("Global");
    }

    void Say(const std::string& text) {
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
    game.Await("the echo", [] { return ChatManager::Instance()->CurrentMessages().size() >= 4; });
    sultan.Say("ممتاز 👍");
    game.Await("the answer", [] { return ChatManager::Instance()->CurrentMessages().size() >= 5; });
    Shoot("chat-garage");
}
