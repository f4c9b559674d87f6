/*
 * Plain blocking sockets on the loopback interface, for tests that need odd bytes on the wire. A
 * listener accepts on its own thread and hands over one socket at a time; the HTTP server builds
 * on it by reading one whole request, sending the answer's bytes and letting the listener close
 * the socket.
 */
#include "support/FakeHttpServer.h"

#include <system_error>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

sockaddr_in Loopback(uint16_t port) {
    return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

int NewSocket() {
    return socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
}

// One send may take only part of the bytes, so it repeats. MSG_NOSIGNAL turns a peer that hung up
// into an error return instead of a signal that would kill the test process.
void SendAll(int socket, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return;
        bytes.remove_prefix(sent);
    }
}

// False both when the other side has closed and when receiving fails.
bool ReceiveMore(int socket, std::string& bytes) {
    char chunk[16 << 10];
    const ssize_t received = recv(socket, chunk, sizeof chunk, 0);
    if (received > 0) bytes.append(chunk, received);
    return received > 0;
}

bool IsWholeRequest(const std::string& bytes) {
    constexpr std::string_view kLength = "Content-Length: ";
    const size_t headerEnd = bytes.find("\r\n\r\n");
    if (headerEnd == std::string::npos) return false;
    const size_t length = bytes.find(kLength);
    // Without the header, find gives npos, which is not below headerEnd, so the body counts as
    // empty. With the blank line at 40 and a length of 5, the request is whole at 40 + 4 + 5 = 49
    // bytes.
    const size_t bodyBytes = length < headerEnd ? std::stoul(bytes.substr(length + kLength.size())) : 0;
    return bytes.size() >= headerEnd + 4 + bodyBytes;
}

}  // namespace

RawConnection::RawConnection(uint16_t port, uint8_t fromHost) : descriptor(NewSocket()) {
    sockaddr_in from = Loopback(0);
    // Only the last byte is replaced: 7 gives 127.0.0.7. The port stays 0, so the system picks
    // one, and the bind must come before the connect to take effect.
    from.sin_addr.s_addr = htonl((INADDR_LOOPBACK & ~0xFFu) | fromHost);
    bind(descriptor, reinterpret_cast<const sockaddr*>(&from), sizeof from);
    // When it is refused, nothing is sent and nothing arrives.
    const sockaddr_in address = Loopback(port);
    connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

RawConnection::~RawConnection() {
    close(descriptor);
}

RawConnection& RawConnection::Send(std::string_view bytes) {
    SendAll(descriptor, bytes);
    return *this;
}

std::string RawConnection::ReadToEnd() {
    std::string bytes;
    while (ReceiveMore(descriptor, bytes)) continue;
    return bytes;
}

TcpListener::TcpListener(std::function<void(int)> serve) : descriptor(NewSocket()) {
    sockaddr_in address = Loopback(0);
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    // Port 0 asks for any free port; getsockname then writes the chosen one back into the address.
    if (bind(descriptor, generic, size) || listen(descriptor, SOMAXCONN) || getsockname(descriptor, generic, &size)) {
        throw std::system_error(errno, std::generic_category(), "Cannot listen");
    }
    port = ntohs(address.sin_port);
    // The thread starts last, once the descriptor is listening and the port is known.
    thread = std::thread([this, serve = std::move(serve)] {
        for (int socket; (socket = accept4(descriptor, nullptr, nullptr, SOCK_CLOEXEC)) >= 0; close(socket))
            serve(socket);
    });
}

TcpListener::~TcpListener() {
    // The shutdown wakes the blocked accept4, whose failure ends the loop. The descriptor is
    // closed only after the join, so its number cannot be reused while the thread still needs it.
    // A connection being served is finished first.
    shutdown(descriptor, SHUT_RDWR);
    thread.join();
    close(descriptor);
}

FakeHttpServer::FakeHttpServer(std::function<std::string(const std::string&)> answer)
    : TcpListener([answer = std::move(answer)](int socket) {
          std::string request;
          while (!IsWholeRequest(request)) {
              // A client that hangs up halfway gets no answer, and `answer` is not called.
              if (!ReceiveMore(socket, request)) return;
          }
          SendAll(socket, answer(request));
      }) {}

std::string HttpAnswer(int status, std::string_view body) {
    return fmt::format("HTTP/1.1 {} Status\r\nContent-Length: {}\r\n\r\n{}", status, body.size(), body);
}
