#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <boost/beast/websocket/detail/hybi13.hpp>
#include <fmt/format.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/MainThread.h"
#include "net/backend/Client.h"
#include "net/backend/Socket.h"

// An input is what a hostile backend, which a player can name on the Online page, answers to the calls of the game's
// chat, friends and leaderboards: its first byte picks the call, its second the status, and the rest is the body, or
// for the chat socket its frames, each after a byte of length. The game must neither crash nor hang: every call ends,
// with its result or a BackendError.

namespace {

namespace websocket = boost::beast::websocket;
using namespace std::chrono_literals;

/// Answers each connection with the input's bytes, as HTTP or, for a WebSocket upgrade, as frames after a 101.
class HostileServer {
public:
    HostileServer() {
        listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        listen(listener, 16);
    }

    std::uint16_t port = 0;

    /// Serves one connection on a thread of its own, with what `answer` makes of the request.
    std::jthread Serve(std::function<std::string(std::string_view request)> answer) {
        return std::jthread([this, answer = std::move(answer)] {
            const int connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) return;
            const timeval wait{.tv_usec = 200'000};
            setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
            char request[8192];
            const ssize_t got = recv(connection, request, sizeof request, 0);
            const std::string reply = answer({request, static_cast<std::size_t>(std::max<ssize_t>(got, 0))});
            send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
            shutdown(connection, SHUT_WR);
            while (recv(connection, request, sizeof request, 0) > 0) {
            }
            close(connection);
        });
    }

private:
    int listener = -1;
};

template <class T>
void Await(Task<T> task) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!task.IsDone()) {
        if (std::chrono::steady_clock::now() > deadline) std::abort();
        MainThread::WaitForWork(10ms);
        MainThread::Drain();
    }
    try {
        task.Result();
    } catch (const backend::BackendError&) {
    }
}

std::function<std::string(std::string_view)> HttpAnswer(int status, std::string_view body) {
    return [=](std::string_view) {
        return fmt::format("HTTP/1.1 {} X\r\nContent-Type: application/json\r\nContent-Length: {}\r\n\r\n{}", status,
                           body.size(), body);
    };
}

/// The upgrade that the request asks for, then unmasked text frames.
std::string SocketAnswer(std::string_view request, std::string_view frames) {
    constexpr std::string_view kKey = "Sec-WebSocket-Key: ";
    const std::size_t at = request.find(kKey);
    const std::string_view key =
        at == std::string_view::npos ? "" : request.substr(at + kKey.size(), request.find('\r', at) - at - kKey.size());
    websocket::detail::sec_ws_accept_type accept;
    websocket::detail::make_sec_ws_accept(accept, {key.data(), key.size()});
    std::string answer = fmt::format(
        "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Accept: {}\r\n\r\n",
        std::string_view(accept.data(), accept.size()));
    while (!frames.empty()) {
        const std::size_t length = std::min<std::size_t>(static_cast<std::uint8_t>(frames[0]), frames.size() - 1);
        answer += '\x81';
        answer += static_cast<char>(length);
        answer.append(frames.substr(1, length));
        frames.remove_prefix(1 + length);
    }
    return answer;
}

HostileServer server;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::string_view body(reinterpret_cast<const char*>(data) + 2, size - 2);
    const int status = 100 + data[1] * 2;
    const auto session = std::make_shared<backend::Session>(backend::Session{
        .userId = "me", .username = "me", .authToken = "a", .refreshToken = "r", .authExpiresAt = 4'000'000'000});
    backend::Client client({.endpoint = {"127.0.0.1", server.port}, .timeout = 2s});
    switch (data[0] % 4) {
        case 0: {
            const std::jthread serving = server.Serve(HttpAnswer(status, body));
            Await(client.ListFriends(session, 0, 100));
            break;
        }
        case 1: {
            const std::jthread serving = server.Serve(HttpAnswer(status, body));
            Await(client.ListLeaderboardRecords(session, "weekly_drift", 100, {}, {session->userId}));
            break;
        }
        case 2: {
            const std::jthread serving = server.Serve(HttpAnswer(status, body));
            Await(client.ListChannelMessages(session, "room.Global", 100, false));
            break;
        }
        default: {
            const std::jthread serving =
                server.Serve([body](std::string_view request) { return SocketAnswer(request, body); });
            backend::Socket socket(backend::Endpoint{"127.0.0.1", server.port});
            socket.OnChannelMessage([](const backend::ChannelMessage&) {});
            Await(socket.Connect(session, 2s, "en"));
            Await(socket.JoinChat("Global", true, false));
            Await(socket.WriteChatMessage("room.Global", R"({"m":"hi"})"));
            break;
        }
    }
    return 0;
}
