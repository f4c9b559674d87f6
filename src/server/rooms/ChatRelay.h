#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "server/rooms/Outbox.h"

namespace rooms {

/// The room service's text chat: connections of their own that hold up to four room channels and publish on them. A
/// channel is "Room_" and a room's name, and is held only while its user has a live seat there with the same secret.
/// Texts are stamped with whom the room knows that seat as, and a seat's allowance is the same however many
/// connections speak for it. Nothing is stored.
class ChatRelay {
public:
    /// A live seat that a chat connection speaks for.
    struct Seat {
        Actor actor = 0;
        std::string knownAs;
    };

    /// The seat in the named room of that app version that the user id and the secret prove, while it is live.
    using SeatCheck = std::function<std::optional<Seat>(const std::string& appVersion, const std::string& roomName,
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
    static constexpr std::size_t kPublishesPerWindow = 10;  ///< of one seat
    static constexpr double kWindowSeconds = 10;
    /// Chat connections that speak for one seat at once: a restarted game's new one while the old one times out.
    static constexpr std::size_t kConnectionsPerSeat = 2;

private:
    struct Held {
        Seat seat;
        std::uint64_t since = 0;  ///< the order of subscriptions
    };

    struct Connection {
        std::string appVersion;
        std::string userId;
        std::string secret;
        std::map<std::string, Held> channels;
    };

    using Key = std::pair<std::string, std::string>;  ///< app version and channel
    using SeatKey = std::pair<Key, Actor>;

    std::optional<Seat> SeatFor(const Connection& connection, const std::string& channel) const;
    void MakeRoomFor(const Key& key, Actor actor);
    void Drop(PeerId peer, Connection& connection, const std::string& channel);
    void Refuse(PeerId peer, Refusal reason);

    Outbox& outbox;
    SeatCheck seatCheck;
    std::unordered_map<PeerId, Connection> connections;
    std::map<Key, std::set<PeerId>> subscribers;
    std::map<SeatKey, std::deque<double>> publishedAt;
    std::uint64_t subscriptions = 0;
};

}  // namespace rooms
