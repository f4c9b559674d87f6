/*
 * Performs one UDP request and reply on a socket that lives only for the call. Each step that
 * fails returns an empty vector, so a caller cannot tell a failed lookup from a time-out or from
 * an empty reply.
 */
#include "engine/platform/Datagram.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include "engine/platform/FileDescriptor.h"

namespace platform {
namespace {

// A longer reply is cut to this size, because recv drops the rest of a datagram that does not fit.
constexpr size_t kMaxReplyBytes = 1500;

}  // namespace

std::vector<uint8_t> ExchangeDatagram(const std::string& host, int port, std::span<const uint8_t> request,
                                      std::chrono::milliseconds timeout) {
    const addrinfo wanted{.ai_flags = AI_NUMERICSERV, .ai_family = AF_INET, .ai_socktype = SOCK_DGRAM};
    addrinfo* first = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &wanted, &first) != 0) return {};
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addresses(first, &freeaddrinfo);

    const FileDescriptor udp(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    // Connecting a UDP socket sends nothing; it fixes the peer, so datagrams from other addresses
    // are not received. A socket that could not be created has a negative number and fails here
    // too.
    if (connect(udp.Number(), first->ai_addr, first->ai_addrlen) != 0) return {};
    if (send(udp.Number(), request.data(), request.size(), 0) < 0) return {};

    pollfd readable{.fd = udp.Number(), .events = POLLIN};
    // The time-out covers only this wait, not the name lookup above.
    if (poll(&readable, 1, static_cast<int>(timeout.count())) <= 0) return {};
    std::vector<uint8_t> reply(kMaxReplyBytes);
    // recv gives -1 on failure, which becomes size 0 and so an empty reply.
    reply.resize(std::max<ssize_t>(recv(udp.Number(), reply.data(), reply.size(), 0), 0));
    return reply;
}

}  // namespace platform
