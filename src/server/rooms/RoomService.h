#pragma once

#include <unordered_map>

#include "server/rooms/HostedRoom.h"

namespace rooms {

/// Connections, lobbies and matchmaking, without a socket or a clock of its own.
class RoomService {
public:
    explicit RoomService(Outbox& outbox) : outbox(outbox) {}

    void Connected(PeerId peer);
    void Received(PeerId peer, std::span<const std::uint8_t> packet);
    void Disconnected(PeerId peer);

    /// Sets the time, in seconds since the server started, and does what has become due.
    void Advance(double time);

private:
    /// How much a connection may still send. It keeps one player from flooding the others.
    struct Allowance {
        double spent = 0;  ///< bytes
        double countedAt = 0;

        bool Take(std::size_t bytes, double now);
    };

    /// A lobby's or a room's name within one game version.
    using Key = std::pair<std::string, std::string>;

    struct Client {
        PeerId peer = 0;
        double connectedAt = 0;
        std::optional<std::string> gameVersion;  ///< known once the client has said hello
        std::optional<std::string> lobby;
        HostedRoom* room = nullptr;
        Allowance reliable;
        Allowance unreliable;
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
    void Handle(Client& client, auto& messageForRoom);

    Verdict Create(Client& client, request::CreateRoom& message);
    Verdict Join(Client& client, const request::JoinRoom& message);
    Verdict JoinRandom(Client& client, const request::JoinRandomRoom& message);
    Verdict CheckApplicant(const Client& client, const Applicant& applicant) const;
    void Answer(const Client& client, Operation operation, Verdict verdict);

    void Enter(Client& client, HostedRoom& room, const Applicant& applicant);
    void Leave(Client& client, bool keepSeat);
    void Drop(PeerId peer);
    void RemoveRoom(const Key& key);
    bool RemoveLongestEmptyRoom();
    void PublishListings();
    void SendListings(PeerId peer, const std::vector<Listing>& listings);

    Outbox& outbox;
    std::unordered_map<PeerId, Client> clients;
    std::map<Key, HostedRoom> rooms;
    std::map<Key, std::vector<Listing>> unpublished;  ///< by lobby
    double now = 0;
    double lastSweep = 0;
};

}  // namespace rooms
