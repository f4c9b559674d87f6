/*
 * One UDP socket on loopback plays all the servers: the constructor binds it, points the settings
 * at it and starts a thread that answers one request per reply.
 */
#include "support/TimeServers.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>

#include "engine/platform/Settings.h"

TimeServers::TimeServers(std::vector<Packet> replies, size_t silentOnes) : udp(socket(AF_INET, SOCK_DGRAM, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    EXPECT_EQ(bind(udp.Number(), reinterpret_cast<sockaddr*>(&address), size), 0);
    // The port was left at zero for the system to choose, so it has to be read back.
    getsockname(udp.Number(), reinterpret_cast<sockaddr*>(&address), &size);
    Settings::Current().timeServers.assign(replies.size() + silentOnes, "127.0.0.1");
    Settings::Current().timeServerPort = ntohs(address.sin_port);
    // The destructor joins this thread, so it waits until Answer has run for every reply.
    thread = std::jthread([this, replies] {
        for (const Packet& reply : replies) Answer(reply);
    });
}

TimeServers::Packet TimeServers::ReplyAt(std::initializer_list<uint8_t> timestamp) {
    // An NTP packet keeps its transmit time at offset 40, the last 8 of its 48 bytes.
    Packet reply(40);
    reply.insert(reply.end(), timestamp);
    return reply;
}

void TimeServers::Answer(const Packet& reply) {
    uint8_t request[64];
    sockaddr client;
    socklen_t size = sizeof client;
    EXPECT_EQ(recvfrom(udp.Number(), request, sizeof request, 0, &client, &size), 48);
    EXPECT_EQ(request[0], 0x1B);
    sendto(udp.Number(), reply.data(), reply.size(), 0, &client, size);
}
