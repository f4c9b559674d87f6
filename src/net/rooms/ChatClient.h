#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "net/rooms/Link.h"

namespace rooms {

enum class ChatState { Uninitialized, Connecting, ConnectedToFrontEnd, Disconnecting, Disconnected };

std::string_view NameOf(ChatState state);

/// Who the chat connection speaks for: the user id and the seat proof of the room client's joins.
struct AuthenticationValues {
    std::string userId;
    std::string secret;
};

/// What the chat client reports, inside its `Service` call on the main thread.
class ChatListener {
public:
    virtual ~ChatListener() = default;

    virtual void OnChatConnected() {}
    virtual void OnChatDisconnected() {}
    /// Each sender is the user id that the server stamped on the text beside it.
    virtual void OnGetMessages(const std::string& channelName, const std::vector<std::string>& senders,
                               const std::vector<std::string>& messages) = 0;
    virtual void OnSubscribed(const std::vector<std::string>& channels, const std::vector<bool>& results) = 0;
    virtual void OnChatStateChange(ChatState state) = 0;
};

/// The room service's text chat, on a connection of its own so that a room queue paused for a scene load holds no
/// chat. Main thread only; a dropped connection is not made again.
class ChatClient {
public:
    /// The listener must outlive the client.
    explicit ChatClient(ChatListener& listener);

    /// `address` empty takes the settings'. False when a connection is already there.
    bool Connect(std::string appId, std::string appVersion, AuthenticationValues authentication,
                 std::string address = {});
    void Disconnect();

    /// Delivers what has arrived to the listener.
    void Service();

    ChatState State() const { return state; }
    bool CanChat() const { return state == ChatState::ConnectedToFrontEnd; }

    /// False when the client cannot chat now, or the message is too large. `historyLength` must be 0: the service
    /// keeps no history.
    bool Subscribe(const std::vector<std::string>& channels, int historyLength = 0);
    bool Unsubscribe(const std::vector<std::string>& channels);
    bool PublishMessage(const std::string& channelName, const std::string& message, bool forwardAsWebhook = false);

private:
    void SetState(ChatState next);
    void Deliver(Notice& notice);

    ChatListener& listener;
    std::unique_ptr<Link> link;
    std::deque<Notice> arrived;
    std::deque<DisconnectCause> closed;
    ChatState state = ChatState::Uninitialized;
};

}  // namespace rooms
