#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

/// A chat socket of the backend, spoken to frame by frame as any client could, with every wait bounded.
class RawChatSocket {
public:
    /// Asks for the upgrade with `authorization` as the whole header (none when empty); `upgrade` false sends a plain
    /// request to the same path. `narrow` gives the connection the segments and receive buffer of an ordinary network,
    /// so that what the server sends piles up on its side as soon as this end stops reading. `from`, an address of the
    /// loopback network, stands for another machine.
    RawChatSocket(uint16_t port, const std::string& authorization, bool upgrade = true, bool narrow = false,
                  const char* from = "127.0.0.1");
    ~RawChatSocket();

    int status = 0;                      ///< of the answer: 101 once upgraded, 0 when none came
    nlohmann::json refusal;              ///< the body of an answer that was not 101
    std::vector<nlohmann::json> pushed;  ///< frames that came while `Call` waited for its own

    void SendText(const std::string& text);
    void SendBinary(const std::string& bytes);

    /// Sends the frame with a cid, and gives the answer that carries it.
    nlohmann::json Call(nlohmann::json frame);
    /// The next frame; none when the socket closed or nothing came in time.
    std::optional<nlohmann::json> Read(std::chrono::milliseconds wait = std::chrono::seconds(5));
    /// Reads until the server closes the socket, and gives its close code; -1 when it just dropped it.
    int CloseCode();

    /// Joins a channel, failing the test on a refusal, and gives its id.
    std::string Join(const std::string& target);

private:
    struct Stream;
    std::unique_ptr<Stream> stream;
    int calls = 0;
};

/// "Bearer " and the token.
std::string Bearer(const std::string& token);
