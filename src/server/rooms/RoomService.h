#pragma once

#include <unordered_map>

#include "server/rooms/ChatRelay.h"
#include "server/rooms/HostedRoom.h"
#include "server/rooms/ListingFeed.h"
#include "server/rooms/RoomLimits.h"
#include "server/rooms/SeatTickets.h"

namespace rooms {

/// Connections, lobbies and matchmaking, without a socket or a clock of its own.
class RoomService {
public:
    explicit RoomService(Outbox& outbox, RoomLimits limits = {}, SeatTickets tickets = {})
        : outbox(outbox), limits(limits), tickets(std::move(tickets)) {}

    void Connected(PeerId peer, Address address = kLoopback);
    void Received(PeerId peer, std::span<const std::uint8_t> packet);
    void Disconnected(PeerId peer);

    /// Sets the time, in seconds since the server started, and does what has become due.
    void Advance(double time);

    static constexpr Address kLoopback = 0x7F000001;

private:
    /// How much a connection may still send. It keeps one player from flooding the others.
    struct Allowance {
        double spent = 0;  ///< bytes
        double countedAt = 0;

        bool Take(std::size_t bytes, double now, double perSecond);
    };

    /// Wrong room codes of one connection or one address, which lock its joins out for a growing time.
    struct Strikes {
        int wrongCodes = 0;
        double lastWrongAt = 0;
        double lockedUntil = 0;

        bool IsLockedOut(double now) const { return now < lockedUntil; }
        void Count(double now, const RoomLimits& limits);
    };

    /// What all the connections from one address hold together.
    struct Origin {
        std::size_t connections = 0;
        std::size_t rooms = 0;
    };

    /// Wrong codes for one room. Past the allowance each one keeps its address busy for a while, and an address with
    /// as many busy guesses as the allowance waits before its next code for that room is looked at. A right code is
    /// never refused for them, and nobody else waits.
    struct Guesses {
        int wrongCodes = 0;
        double lastWrongAt = 0;
        std::map<Address, std::vector<double>> busyUntil;
    };

    /// A lobby's or a room's name within one game version.
    using Key = std::pair<std::string, std::string>;

    struct Client {
        PeerId peer = 0;
        Address address = 0;
        double connectedAt = 0;
        bool hasJoined = false;                  ///< a lobby or a room, at any time
        std::optional<std::string> gameVersion;  ///< known once the client has said hello
        bool chatOnly = false;                   ///< opened with a chat hello
        std::optional<std::string> lobby;
        HostedRoom* room = nullptr;
        Allowance reliable;
        Allowance unreliable;
        Allowance unreliableExcess;
        Strikes strikes;
        int joinsWhileLockedOut = 0;
        std::optional<request::JoinRoom> heldJoin;  ///< waits for its address's guesses at that room
        ListingFeed listings;
    };

    /// Who made a room, and how many actor numbers it gave to each address.
    struct RoomOrigin {
        PeerId creator = 0;
        Address address = 0;
        std::map<Address, std::size_t> actorsHandedOut;
    };

    void Handle(Client& client, request::Hello& message);
    void Handle(Client& client, request::Ping& message);
    void Handle(Client& client, request::JoinLobby& message);
    void Handle(Client& client, request::LeaveLobby& message);
    void Handle(Client& client, request::CreateRoom& message);
    void Handle(Client& client, request::JoinRoom& message);
    void Handle(Client& client, request::JoinRandomRoom& message);
    void Handle(Client& client, request::LeaveRoom& message);
    void Handle(Client& client, request::Kick& message);
    void Handle(Client& client, request::Speak& message);
    void Handle(Client& client, request::ChatHello& message);
    void Handle(Client& client, request::Subscribe& message);
    void Handle(Client& client, request::Unsubscribe& message);
    void Handle(Client& client, request::Publish& message);
    void Handle(Client& client, auto& messageForRoom);
    void ReceiveChat(Client& client, Request& message);
    std::optional<ChatRelay::Seat> LiveSeat(const std::string& gameVersion, const std::string& roomName,
                                            const std::string& userId, const std::string& secret) const;
    std::optional<std::string> AccountOf(const Applicant& applicant) const;

    Verdict Create(Client& client, request::CreateRoom& message);
    Verdict Join(Client& client, const request::JoinRoom& message);
    Verdict JoinRandom(Client& client, const request::JoinRandomRoom& message);
    Verdict CheckApplicant(const Client& client, const Applicant& applicant) const;
    bool GuessesCode(const Client& client, const request::JoinRoom& message) const;
    bool MustWaitToGuess(const Client& client, const request::JoinRoom& message);
    void CountWrongCode(Client& client, const Key& key);
    void ForgetOldGuesses();
    void LetHeldJoinsIn();
    Verdict CheckChurn(const Client& client, const Key& key, const HostedRoom& room, const Applicant& applicant);
    void Answer(const Client& client, Operation operation, Verdict verdict);

    void Enter(Client& client, HostedRoom& room, const Applicant& applicant, const std::optional<std::string>& account);
    void Leave(Client& client, bool keepSeat);
    void Drop(PeerId peer);
    void RemoveRoom(Key key);
    bool RemoveLongestEmptyRoom();
    void PublishListings();
    void PaceListings();
    void AnswerJoin(Client& client, Operation operation, Verdict verdict);
    void DropIdleAndSilent();
    void ForgetOrigin(Address address);
    bool HasExpired(const Key& key, const HostedRoom& room) const;

    Outbox& outbox;
    RoomLimits limits;
    SeatTickets tickets;
    std::unordered_map<PeerId, Client> clients;
    std::unordered_map<Address, Origin> origins;
    std::map<Key, HostedRoom> rooms;
    std::map<Key, RoomOrigin> roomOrigins;
    std::map<Key, Guesses> guesses;
    std::map<Key, std::vector<Listing>> unpublished;  ///< by lobby
    std::set<PeerId> feeding;                         ///< the clients whose listing feed is not empty
    double now = 0;
    double lastSweep = 0;
    ChatRelay chat{outbox, std::bind_front(&RoomService::LiveSeat, this)};
};

}  // namespace rooms
