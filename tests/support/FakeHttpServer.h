#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

/// A TCP connection to a loopback port, for bytes that no sound client would send.
class RawConnection {
public:
    /// `fromHost`, the last byte of a loopback address (127.0.0.N), stands for a client on another machine.
    explicit RawConnection(uint16_t port, uint8_t fromHost = 1);
    RawConnection(const RawConnection&) = delete;
    ~RawConnection();

    RawConnection& Send(std::string_view bytes);
    /// All that arrives until the other side closes.
    std::string ReadToEnd();

private:
    int descriptor;
};

/// Listens on a free loopback port and serves one connection after another, on a thread of its own.
class TcpListener {
public:
    /// `serve` gets the socket, which is closed when it returns.
    explicit TcpListener(std::function<void(int socket)> serve);
    ~TcpListener();

    uint16_t Port() const { return port; }

private:
    int descriptor;
    uint16_t port;
    std::thread thread;
};

/// Answers each HTTP request with whatever bytes `answer` gives for it, and hangs up. With RawConnection inside
/// `answer`, it is a proxy that can lose a request or its answer.
class FakeHttpServer : public TcpListener {
public:
    explicit FakeHttpServer(std::function<std::string(const std::string& request)> answer);
};

/// The bytes of a well-formed response.
std::string HttpAnswer(int status, std::string_view body);
