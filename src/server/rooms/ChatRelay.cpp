#include "server/rooms/ChatRelay.h"

namespace rooms {

namespace {

constexpr std::size_t kMaxAppIdSize = 128;

}  // namespace

bool ChatRelay::Open(PeerId peer, const request::ChatHello& hello) {
    if (hello.protocol != kProtocolVersion || hello.appId.empty() || hello.appId.size() > kMaxAppIdSize ||
        hello.appVersion.size() > kMaxNameSize || hello.userId.size() > kMaxNameSize ||
        hello.secret.size() > kMaxNameSize) {
        return false;
    }
    connections[peer] = {hello.appVersion, hello.userId, hello.secret};
    outbox.Tell(peer, notice::ChatWelcome{});
    return true;
}

void ChatRelay::Close(PeerId peer) {
    const auto found = connections.find(peer);
    if (found == connections.end()) return;
    for (const std::string& channel : found->second.channels) {
        subscribers[{found->second.appVersion, channel}].erase(peer);
    }
    connections.erase(found);
}

bool ChatRelay::MayHold(const Connection& connection, const std::string& channel) const {
    if (!channel.starts_with(kRoomPrefix)) return false;
    const std::string room = channel.substr(kRoomPrefix.size());
    return seatCheck(connection.appVersion, room, connection.userId, connection.secret);
}

void ChatRelay::Handle(PeerId peer, const request::Subscribe& message) {
    Connection& connection = connections.at(peer);
    notice::Subscribed answer;
    for (const std::string& channel : message.channels) {
        bool granted = connection.channels.contains(channel);
        if (!granted && connection.channels.size() < kMaxChatChannels && MayHold(connection, channel)) {
            connection.channels.insert(channel);
            subscribers[{connection.appVersion, channel}].insert(peer);
            granted = true;
        }
        answer.channels.push_back({channel, granted});
    }
    outbox.Tell(peer, answer);
}

void ChatRelay::Handle(PeerId peer, const request::Unsubscribe& message) {
    Connection& connection = connections.at(peer);
    for (const std::string& channel : message.channels) {
        if (!connection.channels.erase(channel)) continue;
        subscribers[{connection.appVersion, channel}].erase(peer);
    }
    outbox.Tell(peer, notice::Unsubscribed{message.channels});
}

void ChatRelay::Handle(PeerId peer, const request::Publish& message, double now) {
    Connection& connection = connections.at(peer);
    if (message.text.size() > kMaxChatTextSize) return Refuse(peer, Refusal::TooLarge);
    // The seat may have gone since the subscription; the next review ends it, and nothing more goes out meanwhile.
    if (!connection.channels.contains(message.channel) || !MayHold(connection, message.channel)) {
        return Refuse(peer, Refusal::NotAllowed);
    }
    auto& times = connection.publishedAt;
    while (!times.empty() && now - times.front() >= kWindowSeconds) times.pop_front();
    if (times.size() >= kPublishesPerWindow) return Refuse(peer, Refusal::NotAllowed);
    times.push_back(now);

    const notice::ChatMessages relayed{message.channel, {connection.userId}, {message.text}};
    for (const PeerId subscriber : subscribers[{connection.appVersion, message.channel}]) {
        outbox.Tell(subscriber, relayed);
    }
}

void ChatRelay::Review() {
    for (auto& [peer, connection] : connections) {
        std::vector<std::string> ended;
        for (const std::string& channel : connection.channels) {
            if (!MayHold(connection, channel)) ended.push_back(channel);
        }
        for (const std::string& channel : ended) Drop(peer, connection, channel);
        if (!ended.empty()) outbox.Tell(peer, notice::Unsubscribed{ended});
    }
}

void ChatRelay::Drop(PeerId peer, Connection& connection, const std::string& channel) {
    connection.channels.erase(channel);
    const Key key{connection.appVersion, channel};
    subscribers[key].erase(peer);
    if (subscribers[key].empty()) subscribers.erase(key);
}

void ChatRelay::Refuse(PeerId peer, Refusal reason) {
    outbox.Tell(peer, notice::Refused{Operation::Other, reason});
}

}  // namespace rooms
