#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "server/rooms/Outbox.h"

namespace rooms {

/// The room service's text chat: connections of their own, each of one user, that hold up to four room channels and
/// publish on them. A channel is "Room_" and a room's name, and is held only while that user has a live seat there
/// with the same secret. Nothing is stored.
class ChatRelay {
public:
    /// Whether the user, proved by the secret, sits in the named room of that app version with a live connection.
    using SeatCheck = std::function<bool(const std::string& appVersion, const std::string& roomName,
                                         const std::string& userId, const std::string& secret)>;

    ChatRelay(Outbox& outbox, SeatCheck seatCheck) : outbox(outbox), seatCheck(std::move(seatCheck)) {}

    /// False, and nothing opened, for a hello that breaks the rules.
    bool Open(PeerId peer, const request::ChatHello& hello);
    bool IsChat(PeerId peer) const { return connections.contains(peer); }
    void Close(PeerId peer);

    void Handle(PeerId peer, const request::Subscribe& message);
    void Handle(PeerId peer, const request::Unsubscribe& message);
    void Handle(PeerId peer, const request::Publish& message, double now);

    /// Ends the subscriptions whose seat has gone, and tells their holders.
    void Review();

    static constexpr std::string_view kRoomPrefix = "Room_";
    static constexpr std::size_t kPublishesPerWindow = 10;
    static constexpr double kWindowSeconds = 10;

private:
    struct Connection {
        std::string appVersion;
        std::string userId;
        std::string secret;
        std::set<std::string> channels;
        std::deque<double> publishedAt;
    };

    using Key = std::pair<std::string, std::string>;  ///< app version and channel

    bool MayHold(const Connection& connection, const std::string& channel) const;
    void Drop(PeerId peer, Connection& connection, const std::string& channel);
    void Refuse(PeerId peer, Refusal reason);

    Outbox& outbox;
    SeatCheck seatCheck;
    std::unordered_map<PeerId, Connection> connections;
    std::map<Key, std::set<PeerId>> subscribers;
};

}  // namespace rooms
