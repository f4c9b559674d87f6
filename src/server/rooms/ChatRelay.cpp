/*
 * Admits chat connections, and relays a text to its channel's subscribers while the sender's seat
 * is live. Open must come first, as the handlers look the peer up with at(), which throws for an
 * unknown one. A subscription is recorded twice, under its connection and in the subscribers of
 * its app version and channel, and both must change together. Seats are checked on Subscribe and
 * Publish, and Review ends subscriptions whose seat has gone since.
 */
#include "server/rooms/ChatRelay.h"

#include <algorithm>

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
    connections[peer] = {hello.appVersion, hello.userId, hello.secret, {}};
    outbox.Tell(peer, notice::ChatWelcome{});
    return true;
}

void ChatRelay::Close(PeerId peer) {
    // An unknown peer is ignored. The connection is erased last, since the loop still reads its
    // channels and app version.
    const auto found = connections.find(peer);
    if (found == connections.end()) return;
    for (const auto& [channel, held] : found->second.channels) {
        subscribers[{found->second.appVersion, channel}].erase(peer);
    }
    connections.erase(found);
}

std::optional<ChatRelay::Seat> ChatRelay::SeatFor(const Connection& connection, const std::string& channel) const {
    if (!channel.starts_with(kRoomPrefix)) return std::nullopt;
    // So "Room_Attic" asks for a seat in the room "Attic".
    const std::string room = channel.substr(kRoomPrefix.size());
    return seatCheck(connection.appVersion, room, connection.userId, connection.secret);
}

void ChatRelay::Handle(PeerId peer, const request::Subscribe& message) {
    Connection& connection = connections.at(peer);
    notice::Subscribed answer;
    for (const std::string& channel : message.channels) {
        // A channel already held is granted without a new check or a new place in the order, so a
        // name sent twice in one message takes one slot.
        bool granted = connection.channels.contains(channel);
        if (!granted && connection.channels.size() < kMaxChatChannels) {
            if (const auto seat = SeatFor(connection, channel)) {
                const Key key{connection.appVersion, channel};
                MakeRoomFor(key, seat->actor);
                connection.channels[channel] = {*seat, ++subscriptions};
                subscribers[key].insert(peer);
                granted = true;
            }
        }
        answer.channels.push_back({channel, granted});
    }
    outbox.Tell(peer, answer);
}

// The newest connection of a seat is the one its player uses; the oldest makes way.
void ChatRelay::MakeRoomFor(const Key& key, Actor actor) {
    const auto found = subscribers.find(key);
    if (found == subscribers.end()) return;
    std::vector<std::pair<std::uint64_t, PeerId>> sameSeat;
    for (const PeerId other : found->second) {
        const Held& held = connections.at(other).channels.at(key.second);
        if (held.seat.actor == actor) sameSeat.emplace_back(held.since, other);
    }
    // The caller has yet to add the new connection, so two holders are already the full number: of
    // subscriptions 4 and 9, number 4 goes, and the newcomer makes it two again.
    if (sameSeat.size() < kConnectionsPerSeat) return;
    const PeerId oldest = std::ranges::min(sameSeat).second;
    Drop(oldest, connections.at(oldest), key.second);
    outbox.Tell(oldest, notice::Unsubscribed{{key.second}});
}

void ChatRelay::Handle(PeerId peer, const request::Unsubscribe& message) {
    Connection& connection = connections.at(peer);
    for (const std::string& channel : message.channels) {
        if (connection.channels.contains(channel)) Drop(peer, connection, channel);
    }
    outbox.Tell(peer, notice::Unsubscribed{message.channels});
}

void ChatRelay::Handle(PeerId peer, const request::Publish& message, double now) {
    Connection& connection = connections.at(peer);
    if (message.text.size() > kMaxChatTextSize) return Refuse(peer, Refusal::TooLarge);
    // The seat may have gone since the subscription; the next review ends it, and nothing more goes out meanwhile.
    const auto held = connection.channels.find(message.channel);
    const auto seat = held != connection.channels.end() ? SeatFor(connection, message.channel) : std::nullopt;
    if (!seat || seat->actor != held->second.seat.actor) return Refuse(peer, Refusal::NotAllowed);
    const Key key{connection.appVersion, message.channel};
    // Forgets seats whose last publish has left the window, or the map would grow with every seat
    // that ever spoke.
    std::erase_if(publishedAt, [&](const auto& entry) {
        return entry.second.empty() || now - entry.second.back() >= kWindowSeconds;
    });
    auto& times = publishedAt[{key, seat->actor}];
    while (!times.empty() && now - times.front() >= kWindowSeconds) times.pop_front();
    // After publishes at 0, 1 and so on to 9 s, one at 9.5 s is refused, and one at 10 s passes
    // because the first has left the window. A refused publish is not recorded, so it does not
    // prolong the wait.
    if (times.size() >= kPublishesPerWindow) return Refuse(peer, Refusal::NotAllowed);
    times.push_back(now);

    const notice::ChatMessages relayed{message.channel, {seat->knownAs}, {message.text}};
    // The publisher is a subscriber too, so it gets its own text back.
    for (const PeerId subscriber : subscribers[key]) outbox.Tell(subscriber, relayed);
}

void ChatRelay::Review() {
    for (auto& [peer, connection] : connections) {
        // Collected first, because Drop erases from the map that the loop walks.
        std::vector<std::string> ended;
        for (const auto& [channel, held] : connection.channels) {
            const auto seat = SeatFor(connection, channel);
            if (!seat || seat->actor != held.seat.actor) ended.push_back(channel);
        }
        for (const std::string& channel : ended) Drop(peer, connection, channel);
        if (!ended.empty()) outbox.Tell(peer, notice::Unsubscribed{ended});
    }
}

// The channel must not refer to the key inside connection.channels, which the first line destroys
// while the name is still needed.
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
