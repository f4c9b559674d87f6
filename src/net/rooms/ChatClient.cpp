/*
 * Holds one Link and queues what it brings, notices in `arrived` and the connection's end in
 * `closed`, until the owner calls `Service`. That call hands over the notices first and the end
 * last, so the listener hears everything that came before a drop. `SetState` reports each change
 * of state at once, also from within `Connect` and `Disconnect`. Requests bypass the queues and go
 * straight to the link, but only after a ChatWelcome has been delivered.
 */
#include "net/rooms/ChatClient.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace rooms {

std::string_view NameOf(ChatState state) {
    switch (state) {
        case ChatState::Uninitialized: return "Uninitialized";
        case ChatState::Connecting: return "Connecting";
        case ChatState::ConnectedToFrontEnd: return "ConnectedToFrontEnd";
        case ChatState::Disconnecting: return "Disconnecting";
        case ChatState::Disconnected: return "Disconnected";
    }
    // Reached only by a value outside the enum, which gets an empty name.
    return {};
}

ChatClient::ChatClient(ChatListener& listener) : listener(listener) {}

bool ChatClient::Connect(std::string appId, std::string appVersion, AuthenticationValues authentication,
                         std::string address) {
    // A dropped link still counts as present until `Service` has handled its end.
    if (link) return false;
    if (address.empty()) address = Settings::Current().roomsAddress;
    const request::ChatHello hello{.appId = std::move(appId),
                                   .appVersion = std::move(appVersion),
                                   .userId = std::move(authentication.userId),
                                   .secret = std::move(authentication.secret)};
    // The link calls back from the main thread's queue; what comes is kept for the next `Service`.
    link = std::make_unique<Link>(std::move(address), hello, Conditions{},
                                  Link::Receiver{[this](Notice& notice) { arrived.push_back(std::move(notice)); },
                                                 [this](DisconnectCause cause) { closed.push_back(cause); }});
    SetState(ChatState::Connecting);
    return true;
}

void ChatClient::Disconnect() {
    if (!link) return;
    SetState(ChatState::Disconnecting);
    link.reset();
    // Notices not yet delivered are discarded; the listener hears only of the disconnection, in
    // the next `Service`.
    arrived.clear();
    closed.push_back(DisconnectCause::ByClient);
}

void ChatClient::Service() {
    while (!arrived.empty()) {
        // Moved out and popped before delivery, because the listener may call `Disconnect`, which
        // clears `arrived`.
        Notice notice = std::move(arrived.front());
        arrived.pop_front();
        Deliver(notice);
    }
    if (closed.empty()) return;
    closed.clear();
    link.reset();
    if (state == ChatState::Disconnected) return;
    SetState(ChatState::Disconnected);
    listener.OnChatDisconnected();
}

void ChatClient::Deliver(Notice& notice) {
    if (std::holds_alternative<notice::ChatWelcome>(notice)) {
        SetState(ChatState::ConnectedToFrontEnd);
        return listener.OnChatConnected();
    }
    if (const auto* messages = std::get_if<notice::ChatMessages>(&notice)) {
        return listener.OnGetMessages(messages->channel, messages->senders, messages->texts);
    }
    if (const auto* subscribed = std::get_if<notice::Subscribed>(&notice)) {
        // The two lists run in parallel: `results[i]` says whether `channels[i]` was granted.
        std::vector<std::string> channels;
        std::vector<bool> results;
        for (const auto& [channel, granted] : subscribed->channels) {
            channels.push_back(channel);
            results.push_back(granted);
        }
        return listener.OnSubscribed(channels, results);
    }
    if (const auto* unsubscribed = std::get_if<notice::Unsubscribed>(&notice)) {
        return Log::Info("[Chat] Unsubscribed from {} channels.", unsubscribed->channels.size());
    }
    if (const auto* refused = std::get_if<notice::Refused>(&notice)) {
        Log::Warning("[Chat] The chat service refused: {}", Describe(refused->reason));
    }
}

bool ChatClient::Subscribe(const std::vector<std::string>& channels, int historyLength) {
    // `CanChat` must be tested first: it holds only while `link` exists, so the dereference
    // depends on it.
    return CanChat() && historyLength == 0 && link->Send(request::Subscribe{channels});
}

bool ChatClient::Unsubscribe(const std::vector<std::string>& channels) {
    return CanChat() && link->Send(request::Unsubscribe{channels});
}

bool ChatClient::PublishMessage(const std::string& channelName, const std::string& message, bool forwardAsWebhook) {
    // The service forwards nothing anywhere; only the channel's subscribers hear a message.
    (void)forwardAsWebhook;
    // The size counts bytes, not characters; a text of exactly `kMaxChatTextSize` still goes out.
    return CanChat() && message.size() <= kMaxChatTextSize && link->Send(request::Publish{channelName, message});
}

void ChatClient::SetState(ChatState next) {
    if (state == next) return;
    // Stored before the callback, so a listener that asks `State` or `CanChat` gets the new
    // answer.
    state = next;
    listener.OnChatStateChange(state);
}

}  // namespace rooms
