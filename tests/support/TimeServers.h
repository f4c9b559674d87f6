#pragma once

#include <cstdint>
#include <initializer_list>
#include <thread>
#include <vector>

#include "engine/platform/FileDescriptor.h"

/// Stands for as many time servers as it has replies, on loopback, and gives them in order. The game's settings
/// point at it while it lives.
class TimeServers {
public:
    using Packet = std::vector<uint8_t>;

    explicit TimeServers(std::vector<Packet> replies, size_t silentOnes = 0);

    /// A reply whose transmit time is the 8 bytes of `timestamp`.
    static Packet ReplyAt(std::initializer_list<uint8_t> timestamp);

private:
    void Answer(const Packet& reply);

    FileDescriptor udp;
    std::jthread thread;
};
