#pragma once

#include <cstddef>

#include "net/wire/Host.h"

namespace rooms {

/// What one address, one connection or one room may take of a room server. The defaults leave a household or a LAN
/// party behind one address far inside them. Loopback, where the game's own server and the tests live, has its own
/// larger share rather than none.
struct RoomLimits {
    std::size_t connectionsPerAddress = 64;  ///< each player's room and chat connections included
    std::size_t loopbackConnectionsPerAddress = 1536;
    double idleTimeout = 120;  ///< s that a connection may hold a slot outside every lobby and room

    std::size_t roomsPerAddress = 32;  ///< rooms made by connections from one address, while they last
    std::size_t loopbackRoomsPerAddress = 2048;
    std::size_t listedBytesPerRoom = 1024;  ///< encoded size of what the lobby shows of one room
    double orphanRoomTtl = 30;              ///< s that an empty room outlives the connection that made it

    std::size_t actorsPerAddress = 2000;  ///< actor numbers that one room gives to one address
    std::size_t loopbackActorsPerAddress = 200'000;

    /// Wrong codes of one connection before its joins to rooms with a code are refused; and wrong codes for one room
    /// before each further one keeps its address busy for a while, so that an address that holds as many busy codes
    /// for the room waits before its next code for it is looked at.
    int wrongCodesAllowed = 5;
    double codeLockout = 10;          ///< s of the first refusal, and busy code; each further wrong code doubles it
    double longestCodeLockout = 600;  ///< s
    double wrongCodeMemory = 900;     ///< s without a wrong code after which they are forgotten
    int joinsWhileLockedOut = 10;     ///< refused joins of one connection before it is dropped

    /// Unreliable bytes a second past the allowance that a sender may keep up for a few seconds before it is dropped.
    double unreliableExcessPerSecond = 256 * 1024;

    std::size_t ConnectionsPer(Address address) const {
        return IsLoopback(address) ? loopbackConnectionsPerAddress : connectionsPerAddress;
    }
    std::size_t RoomsPer(Address address) const {
        return IsLoopback(address) ? loopbackRoomsPerAddress : roomsPerAddress;
    }
    std::size_t ActorsPer(Address address) const {
        return IsLoopback(address) ? loopbackActorsPerAddress : actorsPerAddress;
    }
};

}  // namespace rooms
