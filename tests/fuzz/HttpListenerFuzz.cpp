#include <cstdlib>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include "server/backend/BackendServer.h"

// An input is the raw bytes of one connection to the backend's listener, which runs for the whole fuzzing session.
// After each input a plain request must still be answered: nothing a client sends may stop the listener.

namespace {

using namespace std::chrono_literals;

constexpr timeval kReadTimeout{.tv_sec = 2};

/// Sends the bytes on a new connection, closes its sending side, and gives all that comes back.
std::string Exchange(std::uint16_t port, std::string_view bytes) {
    const int connection = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    if (connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) std::abort();
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &kReadTimeout, sizeof(kReadTimeout));
    for (std::size_t sent = 0; sent < bytes.size();) {
        const ssize_t written = send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (written <= 0) break;
        sent += static_cast<std::size_t>(written);
    }
    shutdown(connection, SHUT_WR);
    std::string answer;
    char buffer[4096];
    for (ssize_t got; (got = recv(connection, buffer, sizeof(buffer), 0)) > 0;) answer.append(buffer, got);
    close(connection);
    return answer;
}

backend::BackendServer& Server() {
    static backend::BackendServer server(
        {.port = 0, .passwordCost = backend::PasswordCost::Minimal(), .stallTimeout = 200ms, .clock = [] {
             return DateTime::FromUnixSeconds(2'000'000'000);
         }});
    return server;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::uint16_t port = Server().Port();
    const std::string answer = Exchange(port, {reinterpret_cast<const char*>(data), size});
    // Whatever came back is HTTP, or nothing.
    if (!answer.empty() && !answer.starts_with("HTTP/1.")) std::abort();
    const std::string probe = Exchange(port, "GET /v2/account HTTP/1.1\r\nConnection: close\r\n\r\n");
    if (probe.find(R"("code":16)") == std::string::npos) std::abort();
    return 0;
}
