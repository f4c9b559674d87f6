#pragma once

#include "net/wire/Host.h"

/// A connection to a room server that says whatever a test wants, rules or no rules.
class RawRoomPeer {
public:
    std::vector<rooms::Notice> notices;

    /// Connects from `from`, a loopback address, without saying hello. Throws when the server does not answer.
    explicit RawRoomPeer(std::uint16_t port, const std::string& from = "127.0.0.1");

    /// Sends reliably, even a stream.
    void Send(const rooms::Request& message) { SendBytes(rooms::EncodeRequest(message)); }
    void SendBytes(const rooms::Bytes& packet);

    /// Says hello and joins. Gives the actor number, or 0 when refused.
    rooms::Actor Join(std::string room, std::string userId = "intruder", std::string code = {},
                      std::string secret = {});

    /// Says hello when it has not yet, and asks for the seat. Gives what the room said on taking it in, if it did.
    std::optional<rooms::notice::JoinedRoom> Enter(rooms::request::JoinRoom join);

    /// Opens a chat connection of game version "1" in place of a hello. False when the server did not welcome it.
    bool ChatHello(std::string userId, std::string secret, std::string appVersion = "1");

    /// Says hello and creates the room in the lobby "Freeroam", listing all its properties. False when refused.
    bool Create(std::string room, rooms::Table properties = {}, std::string userId = "intruder");

    /// The reasons of the refusals received so far, oldest first.
    std::vector<rooms::Refusal> Refusals() const;

    /// Returns once the server has dealt with all that was sent. False when it closed the connection instead.
    bool Settle();

    /// Takes in what has come, without waiting, and so answers the server, as a game does in every frame: a peer left
    /// alone for some seconds is taken for gone.
    void Pump();

    template <class Kind>
    std::vector<Kind> Received() const {
        std::vector<Kind> found;
        for (const rooms::Notice& notice : notices) {
            if (const auto* match = std::get_if<Kind>(&notice)) found.push_back(*match);
        }
        return found;
    }

private:
    rooms::Host::Event NextEvent();

    rooms::Host host;
    rooms::PeerId server = 0;
    bool saidHello = false;
    bool chatting = false;
    bool connected = true;
};
